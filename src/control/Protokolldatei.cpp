#include "control/Protokolldatei.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro::protokoll {
namespace {

// Stands for "not a regular file" among the errno values.
constexpr int kKeineDatei = -1;

std::string grundText(int grund) {
    return grund == kKeineDatei ? "keine gewöhnliche Datei" : text::toUtf8(ioFehlerText(grund));
}

// Opens the file (links already resolved) for appending without ever waiting: a FIFO or a
// terminal could hold the open for as long as nobody is at the other end. -1 and the reason.
int oeffnenZumAnhaengen(const std::string& pfad, int& grund) {
    struct stat info {};
    if (::stat(pfad.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        grund = kKeineDatei;
        return -1;
    }
    const int fd = ::open(
        pfad.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A FIFO without a reader or a link put there since the check.
        grund = errno == ENXIO || errno == ELOOP ? kKeineDatei : errno;
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        grund = kKeineDatei;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

std::size_t groesse(int fd) {
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

} // namespace

std::unique_ptr<Protokolldatei> Protokolldatei::oeffnen(const std::string& pfad,
                                                        std::string& fehler, std::size_t grenze) {
    const std::string kopf = "Protokolldatei " + pfad + " kann nicht geöffnet werden: ";
    std::optional<std::string> echt;
    try {
        echt = echterPfad(pfad);
    } catch (const std::runtime_error& e) { // a link of another user
        fehler = kopf + text::toUtf8(e.what());
        return nullptr;
    }
    if (!echt) {
        fehler = kopf + grundText(errno);
        return nullptr;
    }
    int grund = 0;
    const int fd = oeffnenZumAnhaengen(*echt, grund);
    if (fd < 0) {
        fehler = kopf + grundText(grund);
        return nullptr;
    }
    return std::unique_ptr<Protokolldatei>(new Protokolldatei(*echt, fd, groesse(fd), grenze));
}

Protokolldatei::Protokolldatei(std::string pfad, int fd, std::size_t groesse, std::size_t grenze)
    : pfad_(std::move(pfad)), fd_(fd), groesse_(groesse), grenze_(grenze) {}

Protokolldatei::~Protokolldatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void Protokolldatei::weiterschalten() {
    if (fd_ >= 0) {
        ::close(fd_);
        std::rename(pfad_.c_str(), (pfad_ + ".1").c_str());
    }
    int grund = 0;
    fd_ = oeffnenZumAnhaengen(pfad_, grund);
    groesse_ = groesse(fd_);
    abgeschnitten_ = false; // a cut line stays at the end of the old file
    kopfFehlt_ = true;
    if (fd_ < 0) {
        luecke(grund);
    }
}

std::size_t Protokolldatei::anhaengen(const std::string& text) {
    std::size_t fertig = 0;
    if (const int fehler = allesSchreiben(fd_, reinterpret_cast<const unsigned char*>(text.data()),
                                          text.size(), &fertig)) {
        luecke(fehler);
    }
    return fertig;
}

void Protokolldatei::luecke(int grund) {
    grund_ = grundText(grund);
    if (!gemeldet_) {
        gemeldet_ = true;
        std::fprintf(stderr,
                     "vantiro: Protokolldatei %s: Schreiben fehlgeschlagen (%s); das Panel läuft "
                     "weiter, die Lücke wird im Protokoll vermerkt\n",
                     pfad_.c_str(), grund_.c_str());
    }
}

void Protokolldatei::zeile(std::string_view zeile) {
    std::string text(zeile);
    text += '\n';
    bool neu = kopfFehlt_;
    if (fd_ < 0 || (groesse_ > 0 && groesse_ + text.size() > grenze_)) {
        weiterschalten(); // also a new try where the last roll-over found no file
        neu = true;
    }
    if (fd_ < 0) {
        ++verloren_;
        return;
    }
    std::string kopf;
    if (neu) {
        for (const std::string& z : kopfzeilen()) {
            kopf += z + '\n';
        }
    }
    // Before the line: the end of a line cut off, the header, the report of the gap.
    std::string davor = abgeschnitten_ ? " [abgeschnitten]\n" : "";
    davor += kopf;
    const std::size_t kopfEnde = davor.size();
    if (verloren_ > 0) {
        const std::string bericht = std::to_string(verloren_) +
                                    (verloren_ == 1 ? " Zeile" : " Zeilen") +
                                    " nicht geschrieben (" + grund_ + ")";
        davor += text::protokollzeile(std::chrono::system_clock::now(), text::kEreignis, bericht);
        davor += '\n';
    }
    const std::string alles = davor + text;
    const std::size_t n = anhaengen(alles);
    groesse_ += n;
    if (n == alles.size()) {
        kopfFehlt_ = false;
        verloren_ = 0;
        abgeschnitten_ = false;
        gemeldet_ = false;
        return;
    }
    // The gap goes on: with this line, and with what is before it where that is not all out.
    kopfFehlt_ = n < kopfEnde;
    verloren_ = n >= davor.size() ? 1 : verloren_ + 1;
    if (n > 0) {
        abgeschnitten_ = alles[n - 1] != '\n';
    }
}

} // namespace vantiro::protokoll
