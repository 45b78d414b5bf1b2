#pragma once
// The protocol log as a file: each line appended with one write of its own, so that what was
// written survives a crash of the program. Bounded: when the next line would take the file past
// its limit, the file becomes FILE.1 (replacing an older one) and a new FILE begins. The first
// line written after the open and the start of every new file is the header of
// protokoll::kopfzeilen(), so each file says who wrote it.
//
// It never blocks and never hides a gap: the open does not wait (a FIFO without a reader is
// refused at once), a write the system takes only in part is completed, and what cannot be
// written is counted. The first failure of a gap gives one line on standard error; once writing
// works again, the log first says "* N Zeilen nicht geschrieben (Grund)", and a line cut off
// midway is closed with a mark, so it is never glued to the next.

#include "link/Protokoll.h"

#include <cstddef>
#include <memory>
#include <string>

namespace vantiro::protokoll {

class Protokolldatei : public Senke {
public:
    static constexpr std::size_t kGrenze = 4 * 1024 * 1024;

    // Opens FILE for appending (protokollOeffnen); nullptr and the reason (German, UTF-8) when
    // it cannot: not a regular file, or a link or file of another user.
    static std::unique_ptr<Protokolldatei> oeffnen(const std::string& pfad, std::string& fehler,
                                                   std::size_t grenze = kGrenze);
    ~Protokolldatei() override;
    Protokolldatei(const Protokolldatei&) = delete;
    Protokolldatei& operator=(const Protokolldatei&) = delete;

    void zeile(std::string_view zeile) override;

private:
    Protokolldatei(std::string pfad, int fd, std::size_t groesse, std::size_t grenze);
    void weiterschalten();
    // Appends `text`; the bytes the system took (all of them, or up to the error in `fehler_`).
    std::size_t anhaengen(const std::string& text);
    void luecke(const std::string& grund); // German, UTF-8

    std::string pfad_; // the file itself, links resolved
    int fd_;
    std::size_t groesse_;
    std::size_t grenze_;
    std::size_t verloren_ = 0;   // lines not written since the last that was
    bool abgeschnitten_ = false; // the file ends in a line cut off midway
    bool gemeldet_ = false;      // the gap has been said on standard error
    bool kopfFehlt_ = true;      // the header is still to be written
    std::string grund_;          // why, German (UTF-8)
};

} // namespace vantiro::protokoll
