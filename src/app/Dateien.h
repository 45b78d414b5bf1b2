#pragma once
// Small file helpers shared by the settings and the orbital elements files.

#include <cstddef>
#include <optional>
#include <string>

namespace vantiro {

// The German text of a file error, in the words of the runtime's input/output reports
// ("Dateizugriff verweigert", ...), as CP1252.
std::string ioFehlerText(int errnoValue);

// True when the file exists and is write-protected: no write bit set, or not writable by us.
bool schreibgeschuetzt(const std::string& path);

// True when `path` names a regular file (symbolic links followed). Anything else, a FIFO, a
// device or a folder, counts as a file that cannot be opened.
bool regulaereDatei(const std::string& path);

// Opens a regular file with `flags` (O_RDONLY, O_RDWR, ...) and never blocks on the open: a FIFO
// would wait for a writer there. Returns the descriptor, or -1 with errno set (EACCES for a path
// that is not a regular file).
int regulaereDateiOeffnen(const std::string& path, int flags);

// Writes all `size` bytes to `fd` (interrupted writes are resumed); 0, or the error that
// stopped the write (ENOSPC when the system takes nothing more). `geschrieben`, when given, gets
// how many bytes went out, all of them or those before the error.
int allesSchreiben(int fd, const unsigned char* data, std::size_t size,
                   std::size_t* geschrieben = nullptr);

// The file a path finally names: symbolic links followed, also to a target that does not exist
// yet (a write creates it there). Nothing, with errno set, for a loop of links or one that
// cannot be read. A link is followed only when it belongs to the user or to the owner of the
// folder it lies in: the kernel's rule for links in sticky, world-writable folders, which never
// sees the links resolved here. Any other link throws std::runtime_error with a German text
// (CP1252) naming the link and its owner, so a link another user planted redirects no write.
std::optional<std::string> echterPfad(const std::string& path);

// Syncs the folder `datei` lies in, so that a name just renamed into it outlives a power cut. A
// failure here loses nothing that was asked for and is not reported.
void ordnerSichern(const std::string& datei);

// Writes `size` bytes as the file's only content. The bytes go to a temporary file beside the
// real file (a symbolic link is followed, and stays), which takes the old file's mode, owner and
// group and then replaces it, so a failed write keeps the previous file; the folder is synced
// after the rename so that the new name outlives a power cut. Where no temporary file
// can be made there (a folder that is not writable, a name in the way), or where the replacement
// would lose what the file is (another owner, further hard links, a FIFO or a device), the file
// is written in place as a plain write would. Throws std::runtime_error with the German error
// text when the write fails or a link is not followed (echterPfad); the target is then untouched.
void dateiSchreiben(const std::string& path, const void* data, std::size_t size);

} // namespace vantiro
