#include "app/Datenordner.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro {
namespace {

std::string heimordner() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return home;
    }
    const passwd* pw = ::getpwuid(::getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "/";
}

// Makes `path` and what is missing above it, each new folder private to the user (the data may
// name the user's site). 0, or the error.
int anlegen(const std::string& path) {
    for (std::size_t p = path.find('/', 1);; p = path.find('/', p + 1)) {
        const std::string teil = path.substr(0, p);
        if (!teil.empty() && teil.back() != '/' && ::mkdir(teil.c_str(), 0700) != 0 &&
            errno != EEXIST) {
            return errno;
        }
        if (p == std::string::npos) {
            break;
        }
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return errno;
    }
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// A folder others may write without the sticky bit lets any of them replace the files or plant
// links in their place.
void offenAblehnen(const std::string& ordner) {
    struct stat st {};
    if (::stat(ordner.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_IWOTH) != 0 &&
        (st.st_mode & S_ISVTX) == 0) {
        throw std::runtime_error("Datenordner " + ordner +
                                 ": jeder darf dort schreiben und das Sticky-Bit fehlt, andere "
                                 "Benutzer könnten die Dateien ersetzen; nicht verwendet");
    }
}

} // namespace

std::string benutzerDatenordner() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string basis =
        xdg != nullptr && xdg[0] == '/' ? std::string(xdg) : heimordner() + "/.local/share";
    while (basis.size() > 1 && basis.back() == '/') {
        basis.pop_back();
    }
    return (basis == "/" ? "" : basis) + "/vantiro";
}

std::string dateienOrdner(const std::string& dir, bool benutzer) {
    if (!dir.empty()) {
        offenAblehnen(dir);
        return dir;
    }
    if (!benutzer) {
        return ".";
    }
    const std::string ordner = benutzerDatenordner();
    if (const int err = anlegen(ordner); err != 0) {
        throw std::runtime_error("Datenordner nicht anlegbar: " + ordner + " (" +
                                 text::toUtf8(ioFehlerText(err)) + ")");
    }
    offenAblehnen(ordner);
    return ordner;
}

} // namespace vantiro
