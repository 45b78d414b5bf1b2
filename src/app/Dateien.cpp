#include "app/Dateien.h"

#include "text/Cp1252.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vantiro {
namespace {

[[noreturn]] void fehler(int err) {
    throw std::runtime_error(ioFehlerText(err));
}

void blockierendSchalten(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
}

// The plain write: the file itself is opened (or created) and overwritten. The open never
// blocks, so a FIFO without a reader fails instead of hanging.
void anOrtSchreiben(const std::string& ziel, const unsigned char* data, std::size_t size) {
    const int fd =
        ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        fehler(errno);
    }
    struct stat st {};
    int err = ::fstat(fd, &st) == 0 ? 0 : errno;
    const bool regulaer = err == 0 && S_ISREG(st.st_mode);
    if (regulaer) {
        blockierendSchalten(fd);
    }
    if (err == 0) {
        err = allesSchreiben(fd, data, size);
    }
    if (err == 0 && regulaer && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        err = errno;
    }
    if (err == 0 && regulaer && ::fsync(fd) != 0) {
        err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err != 0) {
        fehler(err);
    }
}

// The new file takes the old one's owner, group and mode; false when they cannot be kept.
bool eigenschaftenUebernehmen(int fd, const struct stat& alt) {
    struct stat neu {};
    if (::fstat(fd, &neu) != 0) {
        return false;
    }
    // The owner first: changing it may clear the set-id bits of the mode.
    if ((neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid) &&
        ::fchown(fd, alt.st_uid, alt.st_gid) != 0) {
        return false;
    }
    return ::fchmod(fd, alt.st_mode & 07777) == 0;
}

std::string ordnerVon(const std::string& p) {
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string(".") : p.substr(0, slash == 0 ? 1 : slash);
}

std::string benutzerName(uid_t uid) {
    passwd pw{};
    passwd* gefunden = nullptr;
    std::vector<char> puffer(4096);
    if (::getpwuid_r(uid, &pw, puffer.data(), puffer.size(), &gefunden) == 0 &&
        gefunden != nullptr) {
        return pw.pw_name;
    }
    return "Benutzer " + std::to_string(uid);
}

// A link is followed when it is ours or belongs to the owner of its folder; another user's link
// is refused here, before anything is opened.
void verknuepfungPruefen(const std::string& link, const struct stat& st) {
    const uid_t wir = ::geteuid();
    if (st.st_uid == wir) {
        return;
    }
    struct stat ordner {};
    if (::stat(ordnerVon(link).c_str(), &ordner) == 0 && ordner.st_uid == st.st_uid) {
        return;
    }
    throw std::runtime_error(
        link + text::cp(": symbolische Verknüpfung gehört ") + benutzerName(st.st_uid) +
        text::cp(", nicht Ihnen und nicht dem Besitzer des Ordners; ihr wird nicht gefolgt, "
                 "nichts geschrieben"));
}

} // namespace

void ordnerSichern(const std::string& datei) {
    const int fd = ::open(ordnerVon(datei).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int allesSchreiben(int fd, const unsigned char* data, std::size_t size, std::size_t* geschrieben) {
    std::size_t done = 0;
    int fehler = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            fehler = n < 0 ? errno : ENOSPC;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (geschrieben != nullptr) {
        *geschrieben = done;
    }
    return fehler;
}

std::string ioFehlerText(int errnoValue) {
    switch (errnoValue) {
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO: // a FIFO that nobody reads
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

bool regulaereDatei(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int regulaereDateiOeffnen(const std::string& path, int flags) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EACCES;
        return -1;
    }
    // The path may have changed since: open without blocking and look again at what opened.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    blockierendSchalten(fd);
    return fd;
}

std::optional<std::string> echterPfad(const std::string& path) {
    std::string p = path;
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return p;
        }
        verknuepfungPruefen(p, st);
        std::vector<char> puffer(4096);
        const ssize_t n = ::readlink(p.c_str(), puffer.data(), puffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= puffer.size()) {
            errno = n < 0 ? errno : ENAMETOOLONG;
            return std::nullopt;
        }
        std::string ziel(puffer.data(), static_cast<std::size_t>(n));
        if (ziel.front() != '/') {
            const auto slash = p.rfind('/');
            ziel = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + ziel;
        }
        p = ziel;
    }
    errno = ELOOP;
    return std::nullopt;
}

void dateiSchreiben(const std::string& path, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    const std::optional<std::string> echt = echterPfad(path);
    if (!echt) {
        fehler(errno);
    }
    const std::string& ziel = *echt;
    if (schreibgeschuetzt(ziel)) {
        fehler(EACCES);
    }
    struct stat alt {};
    const bool vorhanden = ::stat(ziel.c_str(), &alt) == 0;
    if (vorhanden && S_ISDIR(alt.st_mode)) {
        fehler(EISDIR);
    }
    if (vorhanden && (!S_ISREG(alt.st_mode) || alt.st_nlink > 1)) {
        anOrtSchreiben(ziel, bytes, size);
        return;
    }

    const std::string temp = ziel + ".neu";
    ::unlink(temp.c_str()); // what an interrupted write left
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        anOrtSchreiben(ziel, bytes, size);
        return;
    }
    if (vorhanden && !eigenschaftenUebernehmen(fd, alt)) {
        ::close(fd);
        ::unlink(temp.c_str());
        anOrtSchreiben(ziel, bytes, size);
        return;
    }
    int err = allesSchreiben(fd, bytes, size);
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    if (::close(fd) != 0 && err == 0) {
        err = errno;
    }
    if (err == 0 && ::rename(temp.c_str(), ziel.c_str()) != 0) {
        err = errno;
    }
    if (err != 0) {
        ::unlink(temp.c_str());
        fehler(err);
    }
    ordnerSichern(ziel);
}

} // namespace vantiro
