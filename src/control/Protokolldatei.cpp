/*
 * Appends lines to a bounded log file and keeps account of what could not be written. Each call of
 * zeile first makes sure there is an open file with room, then puts whatever is owed from earlier
 * (the end of a cut line, the header, the report of a gap) in front of the line and writes it all
 * in one go. How many bytes went out decides which of these debts remain for the next call.
 */
#include "control/Protokolldatei.h"

#include "app/Dateien.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace vantiro::protokoll {
namespace {

// Gives 0 when there is no open file or its size cannot be found.
std::size_t groesse(int fd) {
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

} // namespace

std::unique_ptr<Protokolldatei> Protokolldatei::oeffnen(const std::string& pfad,
                                                        std::string& fehler, std::size_t grenze) {
    std::string echt, grund;
    const int fd = protokollOeffnen(pfad, echt, grund);
    if (fd < 0) {
        fehler = "Protokolldatei " + pfad + " kann nicht geöffnet werden: " + text::toUtf8(grund);
        return nullptr;
    }
    // The size found at the open counts towards the limit, so a log continued from an earlier run
    // rolls over at the same point.
    return std::unique_ptr<Protokolldatei>(new Protokolldatei(echt, fd, groesse(fd), grenze));
}

Protokolldatei::Protokolldatei(std::string pfad, int fd, std::size_t groesse, std::size_t grenze)
    : pfad_(std::move(pfad)), fd_(fd), groesse_(groesse), grenze_(grenze) {}

Protokolldatei::~Protokolldatei() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Starts a new file under the old name. Only a file that was open is moved to ".1"; after a failed
// open there is nothing of ours to move, and renaming would push the previous log out.
void Protokolldatei::weiterschalten() {
    if (fd_ >= 0) {
        ::close(fd_);
        std::rename(pfad_.c_str(), (pfad_ + ".1").c_str());
    }
    std::string echt, grund;
    fd_ = protokollOeffnen(pfad_, echt, grund);
    groesse_ = groesse(fd_);
    abgeschnitten_ = false; // a cut line stays at the end of the old file
    kopfFehlt_ = true;
    if (fd_ < 0) {
        luecke(text::toUtf8(grund));
    }
}

std::size_t Protokolldatei::anhaengen(const std::string& text) {
    std::size_t fertig = 0;
    // The count is filled in on failure too, so the caller learns how much of the text reached the
    // file.
    if (const int fehler = allesSchreiben(fd_, reinterpret_cast<const unsigned char*>(text.data()),
                                          text.size(), &fertig)) {
        luecke(text::toUtf8(ioFehlerText(fehler)));
    }
    return fertig;
}

void Protokolldatei::luecke(const std::string& grund) {
    grund_ = grund;
    // The reason is renewed at each failure, but standard error gets one line until a complete
    // write clears gemeldet_.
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
    // An empty file takes its first line whatever the length, otherwise an oversized line would
    // roll over for ever. With the limit at 4194304 and 4194300 bytes in the file, a text of 4
    // bytes still fits and one of 5 starts a new file.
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
    // Marks where the header ends within the output, so that after a partial write it can be told
    // whether the header is complete.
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
    // Once everything before the line is out, the old gap has been reported and only this line is
    // missing. Otherwise it joins the count: with 3 lines lost and the report itself cut, the next
    // report says 4.
    verloren_ = n >= davor.size() ? 1 : verloren_ + 1;
    // With no byte written the end of the file is as it was, so the old mark stays.
    if (n > 0) {
        abgeschnitten_ = alles[n - 1] != '\n';
    }
}

} // namespace vantiro::protokoll
