#include "tools/elements/Ersetzen.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro::elements {

namespace {

// When this run began: a temporary file of ours older than that was left by an earlier one.
const std::time_t kLaufBeginn = std::time(nullptr);

constexpr const char* kNeu = ".neu-";
constexpr std::size_t kZufall = 6; // mkstemp's XXXXXX

std::string fehlerText(int e) {
    return text::toUtf8(ioFehlerText(e));
}

std::string verzeichnis(const std::string& ziel) {
    const std::filesystem::path p(ziel);
    return p.has_parent_path() ? p.parent_path().string() : std::string(".");
}

// What a path names that is no file, for the refusal.
std::string art(mode_t modus) {
    if (S_ISDIR(modus)) {
        return "ein Verzeichnis";
    }
    if (S_ISCHR(modus) || S_ISBLK(modus)) {
        return "ein Gerät";
    }
    if (S_ISFIFO(modus)) {
        return "eine benannte Pipe (FIFO)";
    }
    if (S_ISSOCK(modus)) {
        return "ein Socket";
    }
    return "keine gewöhnliche Datei";
}

// The permissions a new file gets: those of the file it replaces, or the usual ones.
mode_t rechte(const std::string& ziel) {
    struct stat st {};
    if (::stat(ziel.c_str(), &st) == 0) {
        return st.st_mode & 07777;
    }
    const mode_t maske = ::umask(0);
    ::umask(maske);
    return 0666 & ~maske;
}

// Whether `name` is one of our temporary files for `basis`: basis, ".neu-", six of mkstemp's
// letters and digits.
bool unserRest(const std::string& name, const std::string& basis) {
    const std::string anfang = basis + kNeu;
    if (name.size() != anfang.size() + kZufall || name.compare(0, anfang.size(), anfang) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(anfang.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes what killed runs left beside the target: only our own temporary files, regular and
// ours, last written before this run began and locked by no run still writing.
void alteResteEntfernen(const std::string& echt) {
    const std::filesystem::path ziel(echt);
    const std::string basis = ziel.filename().string();
    const std::string dir = verzeichnis(echt);
    std::error_code ec;
    for (const auto& eintrag : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = eintrag.path().filename().string();
        if (!unserRest(name, basis)) {
            continue;
        }
        const std::string pfad = eintrag.path().string();
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_mtime >= kLaufBeginn) {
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

} // namespace

std::string zielPruefen(const std::string& ziel) {
    std::optional<std::string> echt;
    try {
        echt = echterPfad(ziel);
    } catch (const std::runtime_error& e) { // a link of another user: its text as the tool's
        throw std::runtime_error(text::toUtf8(e.what()));
    }
    if (!echt) {
        throw std::runtime_error(ziel + ": symbolische Verknüpfung nicht auflösbar (" +
                                 fehlerText(errno) + ")");
    }
    const std::string name = *echt == ziel ? ziel : ziel + " (verweist auf " + *echt + ")";
    struct stat st {};
    if (::lstat(echt->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // Replacing it would lose what it is: a device node, a pipe someone reads, a folder.
        throw std::runtime_error(
            name + ": ist " + art(st.st_mode) + " und wird nicht ersetzt" +
            (S_ISDIR(st.st_mode) ? ""
                                 : " (--out - schreibt die Datensätze auf die Standardausgabe)"));
    }
    const std::string dir = verzeichnis(*echt);
    if (::stat(dir.c_str(), &st) != 0) {
        throw std::runtime_error(name + ": Verzeichnis " + dir + " nicht gefunden (" +
                                 fehlerText(errno) + ")");
    }
    if (!S_ISDIR(st.st_mode)) {
        throw std::runtime_error(name + ": " + dir + " ist kein Verzeichnis");
    }
    return *echt;
}

void dateiErsetzen(const std::string& ziel, const std::vector<TBahnelement>& saetze) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(saetze.size() * kBahnelementBytes);
    for (const TBahnelement& s : saetze) {
        bytes.insert(bytes.end(), s.bytes.begin(), s.bytes.end());
    }
    const std::string echt = zielPruefen(ziel);
    const mode_t modus = rechte(echt);
    alteResteEntfernen(echt);
    std::string neu = echt + kNeu + std::string(kZufall, 'X');
    const int fd = ::mkstemp(neu.data());
    if (fd < 0) {
        throw std::runtime_error(ziel + ": kann nicht geschrieben werden (" + fehlerText(errno) +
                                 ")");
    }
    ::flock(fd, LOCK_EX); // a later run leaves it alone while this one writes
    int fehler = allesSchreiben(fd, bytes.data(), bytes.size());
    if (fehler == 0 && (::fchmod(fd, modus) != 0 || ::fsync(fd) != 0)) {
        fehler = errno;
    }
    if (::close(fd) != 0 && fehler == 0) {
        fehler = errno;
    }
    if (fehler == 0 && ::rename(neu.c_str(), echt.c_str()) != 0) {
        fehler = errno;
    }
    if (fehler != 0) {
        ::unlink(neu.c_str());
        throw std::runtime_error(ziel + ": Schreiben fehlgeschlagen (" + fehlerText(fehler) +
                                 "); die bisherige Datei bleibt unverändert");
    }
    ordnerSichern(echt);
}

} // namespace vantiro::elements
