#pragma once
// Small file helpers shared by the settings and the orbital elements files.

#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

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

// Opens the file `pfad` names for writing (`flags`: O_WRONLY plus O_CREAT, O_APPEND, ...) and
// gives it only when it is what a write may touch: a regular file of the user or of the owner of
// its folder. The open follows no link and never blocks; the checks look at the open file, so
// a name swapped after an earlier check redirects nothing. Returns the descriptor (blocking
// again), or -1 with errno set: the open's error, or EACCES for what is no regular file (a FIFO,
// a device, a folder). A link there, or a file of another user, throws std::runtime_error with
// the link rule's German text (CP1252), as the kernel's rules for sticky folders would refuse
// them.
int eigeneDateiOeffnen(const std::string& pfad, int flags, mode_t modus = 0666);

// Opens a log for appending, as every log of the programs is: a link followed only by the link
// rule (echterPfad), then eigeneDateiOeffnen with O_APPEND (mode 0644 for a new file), so that
// the open never waits (a FIFO without a reader is refused at once) and never writes through
// what another user put there. Returns the descriptor and the file's path, links resolved, in
// `echt`; -1 and the reason in `grund` (German, CP1252): "keine gewöhnliche Datei", the link
// rule's text or the error's.
int protokollOeffnen(const std::string& pfad, std::string& echt, std::string& grund);

// A new, empty file beside `ziel` to be renamed over it: `ziel` + ".neu-" and six letters or
// digits of its own, mode 0600 until the caller sets the final one, locked (flock) so that
// ersatzResteEntfernen of another process leaves it alone while it is written; the lock goes
// with the descriptor's close, so rename before closing. Returns the descriptor and its name in
// `neu`; -1 with errno set when none can be made.
int ersatzDateiAnlegen(const std::string& ziel, std::string& neu);

// Removes what killed writes left beside `ziel`: only files of ersatzDateiAnlegen's naming for
// it, regular and the user's, last written before this process began and locked by no writer.
void ersatzResteEntfernen(const std::string& ziel);

// The mode a newly created file gets (0666 less the umask), read without changing the umask.
mode_t neueDateiRechte();

// Syncs the folder `datei` lies in, so that a name just renamed into it outlives a power cut. A
// failure here loses nothing that was asked for and is not reported.
void ordnerSichern(const std::string& datei);

// Writes `size` bytes as the file's only content. The bytes go to a temporary file beside the
// real file (a symbolic link is followed, and stays; ersatzDateiAnlegen, so that two programs
// writing the same file at once each have their own), which takes the old file's mode, owner
// and group and then replaces it, so a failed write keeps the previous file; the folder is
// synced after the rename so that the new name outlives a power cut. Where no temporary file
// can be made there (a folder that is not writable), or where the replacement would lose what
// the file is (an owner that cannot be kept, further hard links), the file is written in place
// through eigeneDateiOeffnen: a FIFO, a device or a file of another user is refused there.
// Throws std::runtime_error with the German error text when the write fails or a link or file is
// refused; the target is then untouched.
void dateiSchreiben(const std::string& path, const void* data, std::size_t size);

} // namespace vantiro
