#include "app/Bahnelement.h"

#include "app/Dateien.h"
#include "text/Extended80.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace vantiro {
namespace {

long double feld(const TBahnelement& r, std::size_t offset) {
    return text::decodeExtended(r.bytes.data() + offset);
}

void setze(TBahnelement& r, std::size_t offset, long double value) {
    const auto bytes = text::encodeExtended(value);
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Field offsets within the record.
constexpr std::size_t kEpocheJahr = 128, kEpocheMonat = 138, kEpocheTag = 148;
constexpr std::size_t kExzentrizitaet = 192, kPerihelDistanz = 202, kHalbeAchse = 212;
constexpr std::size_t kMittlereAnomalie = 222, kKnoten = 232, kPerihelargument = 242;
constexpr std::size_t kInklination = 252, kAequinoktium = 264, kAbsHelligkeit = 280;
constexpr std::size_t kSteigung = 290;

} // namespace

BahnelementFelder decodeBahnelement(const TBahnelement& r) {
    BahnelementFelder f;
    const std::size_t length = std::min<std::size_t>(r.bytes[0], kBahnelementNameMax);
    f.Name.assign(reinterpret_cast<const char*>(r.bytes.data() + 1), length);
    f.EpocheJahr = feld(r, kEpocheJahr);
    f.EpocheMonat = feld(r, kEpocheMonat);
    f.EpocheTag = feld(r, kEpocheTag);
    f.Exzentrizitaet = feld(r, kExzentrizitaet);
    f.PerihelDistanz = feld(r, kPerihelDistanz);
    f.HalbeAchse = feld(r, kHalbeAchse);
    f.MittlereAnomalie = feld(r, kMittlereAnomalie);
    f.Knoten = feld(r, kKnoten);
    f.Perihelargument = feld(r, kPerihelargument);
    f.Inklination = feld(r, kInklination);
    f.Aequinoktium = feld(r, kAequinoktium);
    f.AbsHelligkeit = feld(r, kAbsHelligkeit);
    f.Steigung = feld(r, kSteigung);
    return f;
}

TBahnelement encodeBahnelement(const BahnelementFelder& f) {
    TBahnelement r;
    const std::size_t length = std::min(f.Name.size(), kBahnelementNameMax);
    r.bytes[0] = static_cast<std::uint8_t>(length);
    std::copy_n(f.Name.begin(), length, r.bytes.begin() + 1);
    setze(r, kEpocheJahr, f.EpocheJahr);
    setze(r, kEpocheMonat, f.EpocheMonat);
    setze(r, kEpocheTag, f.EpocheTag);
    setze(r, kExzentrizitaet, f.Exzentrizitaet);
    setze(r, kPerihelDistanz, f.PerihelDistanz);
    setze(r, kHalbeAchse, f.HalbeAchse);
    setze(r, kMittlereAnomalie, f.MittlereAnomalie);
    setze(r, kKnoten, f.Knoten);
    setze(r, kPerihelargument, f.Perihelargument);
    setze(r, kInklination, f.Inklination);
    setze(r, kAequinoktium, f.Aequinoktium);
    setze(r, kAbsHelligkeit, f.AbsHelligkeit);
    setze(r, kSteigung, f.Steigung);
    return r;
}

std::vector<TBahnelement> readBahnelementFile(const std::string& path) {
    std::vector<TBahnelement> records;
    // Opened so that a FIFO or device of that name never blocks: it counts as no file.
    const int fd = regulaereDateiOeffnen(path, O_RDONLY);
    if (fd < 0) {
        return records;
    }
    // The whole table in one read (a few where the system returns less): the records lie in
    // the vector as they lie in the file.
    static_assert(sizeof(TBahnelement) == kBahnelementBytes);
    records.resize(kBahnelementMax);
    auto* ziel = reinterpret_cast<std::uint8_t*>(records.data());
    const std::size_t platz = kBahnelementMax * kBahnelementBytes;
    std::size_t gefuellt = 0;
    while (gefuellt < platz) {
        const ssize_t n = ::read(fd, ziel + gefuellt, platz - gefuellt);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break; // the end, or an error: a partial last record is left out
        }
        gefuellt += static_cast<std::size_t>(n);
    }
    records.resize(gefuellt / kBahnelementBytes);
    records.shrink_to_fit(); // a short file keeps no room for the whole table
    ::close(fd);
    return records;
}

} // namespace vantiro
