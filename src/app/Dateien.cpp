#include "app/Dateien.h"

#include "text/Cp1252.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro {

std::string ioFehlerText(int errnoValue) {
    switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
        return text::cp("Dateizugriff verweigert");
    case ENOENT:
    case ENOTDIR:
        return text::cp("Pfad nicht gefunden");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return text::cp("Disk voll");
    default:
        return text::cp("E/A-Fehler ") + std::to_string(errnoValue);
    }
}

bool schreibgeschuetzt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return false;
    }
    // The write bits count even for a superuser, who passes every access() test.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return ::access(path.c_str(), W_OK) != 0;
}

} // namespace vantiro
