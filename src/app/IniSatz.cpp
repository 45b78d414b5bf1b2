/*
 * Converts between the fixed settings record and the plain values of IniWerte, and moves the
 * record from and to disk. Reading yields raw bytes, which decodeIniSatz then interprets; for
 * writing, encodeIniSatz lays the values over an existing record. A caller that wants the bytes
 * outside the known fields kept must pass encodeIniSatz the record it read earlier. Both
 * directions use the same offsets, so they agree on the layout.
 */
#include "app/IniSatz.h"

#include "app/Dateien.h"
#include "text/Extended80.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vantiro {
namespace {

// A text field is one length byte at `offset`, followed by `capacity` bytes of characters:
// kOrtName has its length at 34 and its characters at 35 to 84, so the next field starts at 85.
struct TextFeld {
    std::size_t offset;
    std::size_t capacity;
};
constexpr std::size_t kLaenge = 0, kBreite = 10, kZeitzone = 24;
constexpr TextFeld kOrtName{34, 50}, kStartBefehl{85, 20}, kStopBefehl{106, 20};
constexpr TextFeld kStartTermin{127, 14}, kStopTermin{143, 14};
// The flag at 142 sits between the two schedule times. Bytes 20 to 23 and 161 to 167 belong to no
// field.
constexpr std::size_t kStartVerbinden = 142, kStopTrennen = 158, kSommerzeit = 159;
constexpr std::size_t kAutoStartStopAktiv = 160;

long double zahl(const IniSatzBytes& r, std::size_t offset) {
    return text::decodeExtended(r.data() + offset);
}

void zahlSetzen(IniSatzBytes& r, std::size_t offset, long double value) {
    const auto bytes = text::encodeExtended(value);
    std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::string textLesen(const IniSatzBytes& r, TextFeld f) {
    // A length byte can say up to 255; without the cut the text would run into the fields behind
    // it or past the end of the record.
    const std::size_t length = std::min<std::size_t>(r[f.offset], f.capacity);
    return {reinterpret_cast<const char*>(r.data() + f.offset + 1), length};
}

// Only the length byte and the characters in use change; the rest of the field stays as read.
void textSetzen(IniSatzBytes& r, TextFeld f, const std::string& value) {
    const std::size_t length = std::min(value.size(), f.capacity);
    r[f.offset] = static_cast<std::uint8_t>(length);
    std::copy_n(value.begin(), length, r.begin() + static_cast<std::ptrdiff_t>(f.offset + 1));
}

} // namespace

IniWerte decodeIniSatz(const IniSatzBytes& r) {
    IniWerte w;
    w.Laenge = zahl(r, kLaenge);
    w.Breite = zahl(r, kBreite);
    w.Zeitzone = zahl(r, kZeitzone);
    w.OrtName = textLesen(r, kOrtName);
    w.StartBefehl = textLesen(r, kStartBefehl);
    w.StopBefehl = textLesen(r, kStopBefehl);
    w.StartTermin = textLesen(r, kStartTermin);
    w.StopTermin = textLesen(r, kStopTermin);
    w.StartVerbinden = r[kStartVerbinden] != 0;
    w.StopTrennen = r[kStopTrennen] != 0;
    w.Sommerzeit = r[kSommerzeit] != 0;
    w.AutoStartStopAktiv = r[kAutoStartStopAktiv] != 0;
    return w;
}

void encodeIniSatz(const IniWerte& w, IniSatzBytes& r) {
    zahlSetzen(r, kLaenge, w.Laenge);
    zahlSetzen(r, kBreite, w.Breite);
    zahlSetzen(r, kZeitzone, w.Zeitzone);
    textSetzen(r, kOrtName, w.OrtName);
    textSetzen(r, kStartBefehl, w.StartBefehl);
    textSetzen(r, kStopBefehl, w.StopBefehl);
    textSetzen(r, kStartTermin, w.StartTermin);
    textSetzen(r, kStopTermin, w.StopTermin);
    // Flags are normalised: a byte read as 5 counts as true and goes back as 1.
    r[kStartVerbinden] = w.StartVerbinden ? 1 : 0;
    r[kStopTrennen] = w.StopTrennen ? 1 : 0;
    r[kSommerzeit] = w.Sommerzeit ? 1 : 0;
    r[kAutoStartStopAktiv] = w.AutoStartStopAktiv ? 1 : 0;
}

std::optional<IniSatzBytes> readIniFile(const std::string& path) {
    // The file is opened for reading and writing: a write-protected one counts as absent.
    if (schreibgeschuetzt(path)) {
        return std::nullopt;
    }
    const int fd = regulaereDateiOeffnen(path, O_RDONLY);
    if (fd < 0) {
        return std::nullopt;
    }
    IniSatzBytes r{};
    std::size_t done = 0;
    while (done < r.size()) {
        const ssize_t n = ::read(fd, r.data() + done, r.size() - done);
        // A signal can interrupt the read before a byte has arrived; that is no failure, so the
        // same read is tried again.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // End of file and a read error both arrive here with too few bytes. A longer file is accepted,
    // and its remainder is not looked at.
    if (done < r.size()) {
        return std::nullopt;
    }
    return r;
}

void writeIniFile(const std::string& path, const IniSatzBytes& record) {
    dateiSchreiben(path, record.data(), record.size());
}

} // namespace vantiro
