#include "app/Dateien.h"

#include "text/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <random>
#include <stdexcept>
#include <sys/file.h>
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

// The plain write: the file itself is opened (or created) and overwritten, only where
// eigeneDateiOeffnen allows it.
void anOrtSchreiben(const std::string& ziel, const unsigned char* data, std::size_t size) {
    const int fd = eigeneDateiOeffnen(ziel, O_WRONLY | O_CREAT);
    if (fd < 0) {
        fehler(errno);
    }
    int err = allesSchreiben(fd, data, size);
    if (err == 0 && ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        err = errno;
    }
    if (err == 0 && ::fsync(fd) != 0) {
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

// Whether a link or file of `besitzer` in the folder of `pfad` may be followed or written: it is
// ours, or it belongs to the folder's owner.
bool erlaubterBesitzer(const std::string& pfad, uid_t besitzer) {
    if (besitzer == ::geteuid()) {
        return true;
    }
    struct stat ordner {};
    return ::stat(ordnerVon(pfad).c_str(), &ordner) == 0 && ordner.st_uid == besitzer;
}

std::string fremdText(uid_t besitzer) {
    return text::cp(" gehört ") + benutzerName(besitzer) +
           text::cp(", nicht Ihnen und nicht dem Besitzer des Ordners; ");
}

// A link is followed when it is ours or belongs to the owner of its folder; another user's link
// is refused here, before anything is opened.
void verknuepfungPruefen(const std::string& link, const struct stat& st) {
    if (!erlaubterBesitzer(link, st.st_uid)) {
        throw std::runtime_error(link + text::cp(": symbolische Verknüpfung") +
                                 fremdText(st.st_uid) +
                                 text::cp("ihr wird nicht gefolgt, nichts geschrieben"));
    }
}

// Whether `name` is a temporary file of ersatzDateiAnlegen for `basis`.
constexpr const char* kErsatz = ".neu-";
constexpr std::size_t kZufall = 6;

bool ersatzName(const std::string& name, const std::string& basis) {
    const std::string anfang = basis + kErsatz;
    if (name.size() != anfang.size() + kZufall || name.compare(0, anfang.size(), anfang) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(anfang.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// When this process began: a temporary file older than that was left by an earlier one.
const std::time_t kProzessBeginn = std::time(nullptr);

} // namespace

int eigeneDateiOeffnen(const std::string& pfad, int flags, mode_t modus) {
    const int fd =
        ::open(pfad.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, modus);
    if (fd < 0) {
        const int err = errno;
        struct stat st {};
        if (err == ELOOP && ::lstat(pfad.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // Put there since the path was resolved: not even our own link is followed now.
            verknuepfungPruefen(pfad, st);
            throw std::runtime_error(pfad + text::cp(": ist eine symbolische Verknüpfung "
                                                     "geworden; ihr wird nicht gefolgt, nichts "
                                                     "geschrieben"));
        }
        errno = err;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    if (!erlaubterBesitzer(pfad, st.st_uid)) {
        ::close(fd);
        throw std::runtime_error(pfad + ":" + fremdText(st.st_uid) + "nichts geschrieben");
    }
    blockierendSchalten(fd);
    return fd;
}

int protokollOeffnen(const std::string& pfad, std::string& echt, std::string& grund) {
    const std::string keineDatei = text::cp("keine gewöhnliche Datei");
    try {
        const std::optional<std::string> aufgeloest = echterPfad(pfad);
        if (!aufgeloest) {
            grund = ioFehlerText(errno);
            return -1;
        }
        echt = *aufgeloest;
        // Not even opened when it is plainly no file: a FIFO with a reader would open.
        struct stat st {};
        if (::stat(echt.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            grund = keineDatei;
            return -1;
        }
        const int fd = eigeneDateiOeffnen(echt, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0) {
            // A FIFO without a reader, or what is no file since the check.
            grund = errno == ENXIO ? keineDatei : ioFehlerText(errno);
        }
        return fd;
    } catch (const std::runtime_error& e) { // a link or file of another user
        grund = e.what();
        return -1;
    }
}

int ersatzDateiAnlegen(const std::string& ziel, std::string& neu) {
    static constexpr char kZeichen[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 zufall{std::random_device{}() ^
                                        static_cast<std::uint64_t>(::getpid())};
    std::uniform_int_distribution<std::size_t> wahl(0, sizeof(kZeichen) - 2);
    for (int versuch = 0; versuch < 100; ++versuch) {
        neu = ziel + kErsatz;
        for (std::size_t i = 0; i < kZufall; ++i) {
            neu += kZeichen[wahl(zufall)];
        }
        const int fd =
            ::open(neu.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX); // new and ours: nobody else holds it
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void ersatzResteEntfernen(const std::string& ziel) {
    const std::string dir = ordnerVon(ziel);
    const std::string basis = ziel.substr(ziel.rfind('/') + 1); // npos + 1 is 0
    std::error_code ec;
    for (const auto& eintrag : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = eintrag.path().filename().string();
        if (!ersatzName(name, basis)) {
            continue;
        }
        const std::string pfad = eintrag.path().string();
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_mtime >= kProzessBeginn) {
            continue;
        }
        const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(pfad.c_str());
        }
        ::close(fd);
    }
}

mode_t neueDateiRechte() {
    // The umask from /proc: umask() itself can only be read by setting it, which races with
    // every file another thread creates meanwhile.
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile)) {
        if (zeile.rfind("Umask:", 0) == 0) {
            return 0666 & ~static_cast<mode_t>(std::stoul(zeile.substr(6), nullptr, 8));
        }
    }
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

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
    // Not followed: a link put there since echterPfad is written in place, and refused there.
    const bool vorhanden = ::lstat(ziel.c_str(), &alt) == 0;
    if (vorhanden && S_ISDIR(alt.st_mode)) {
        fehler(EISDIR);
    }
    if (vorhanden && (!S_ISREG(alt.st_mode) || alt.st_nlink > 1)) {
        anOrtSchreiben(ziel, bytes, size);
        return;
    }

    ersatzResteEntfernen(ziel);
    std::string temp;
    const int fd = ersatzDateiAnlegen(ziel, temp);
    if (fd < 0) {
        anOrtSchreiben(ziel, bytes, size);
        return;
    }
    int err = allesSchreiben(fd, bytes, size);
    // Written at 0600, so that nobody opens it meanwhile; then the mode it is to have.
    if (err == 0 &&
        (vorhanden ? !eigenschaftenUebernehmen(fd, alt) : ::fchmod(fd, neueDateiRechte()) != 0)) {
        ::close(fd);
        ::unlink(temp.c_str());
        anOrtSchreiben(ziel, bytes, size);
        return;
    }
    if (err == 0 && ::fsync(fd) != 0) {
        err = errno;
    }
    // Renamed while still locked, so that no clean-up takes it between the close and the rename.
    if (err == 0 && ::rename(temp.c_str(), ziel.c_str()) != 0) {
        err = errno;
    }
    ::close(fd); // the data is on disk (fsync): nothing is left for the close to report
    if (err != 0) {
        ::unlink(temp.c_str());
        fehler(err);
    }
    ordnerSichern(ziel);
}

} // namespace vantiro
