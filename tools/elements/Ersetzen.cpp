#include "tools/elements/Ersetzen.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro::elements {

namespace {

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
    return ::stat(ziel.c_str(), &st) == 0 ? st.st_mode & 07777 : neueDateiRechte();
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
    ersatzResteEntfernen(echt);
    std::string neu;
    const int fd = ersatzDateiAnlegen(echt, neu);
    if (fd < 0) {
        throw std::runtime_error(ziel + ": kann nicht geschrieben werden (" + fehlerText(errno) +
                                 ")");
    }
    int fehler = allesSchreiben(fd, bytes.data(), bytes.size());
    if (fehler == 0 && (::fchmod(fd, modus) != 0 || ::fsync(fd) != 0)) {
        fehler = errno;
    }
    // Renamed while still locked, so that no clean-up takes it between the close and the rename.
    if (fehler == 0 && ::rename(neu.c_str(), echt.c_str()) != 0) {
        fehler = errno;
    }
    ::close(fd); // the data is on disk (fsync): nothing is left for the close to report
    if (fehler != 0) {
        ::unlink(neu.c_str());
        throw std::runtime_error(ziel + ": Schreiben fehlgeschlagen (" + fehlerText(fehler) +
                                 "); die bisherige Datei bleibt unverändert");
    }
    ordnerSichern(echt);
}

} // namespace vantiro::elements
