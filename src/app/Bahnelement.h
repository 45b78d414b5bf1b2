#pragma once
// The 304-byte orbital-element record of "Bahnelem.dat" and the table of loaded records.
// Records are kept byte for byte as read; decodeBahnelement gives their fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantiro {

inline constexpr std::size_t kBahnelementBytes = 304;
inline constexpr std::size_t kBahnelementMax = 1000;
inline constexpr std::size_t kBahnelementNameMax = 127;

struct TBahnelement {
    std::array<std::uint8_t, kBahnelementBytes> bytes{};
};

// The fields of a record; angles in degrees, distances in AU.
struct BahnelementFelder {
    std::string Name; // CP1252, at most 127 characters (a larger length byte reads as 127)
    long double EpocheJahr = 0;       // year of the epoch (or of perihelion), truncated before use
    long double EpocheMonat = 0;      // month 1..12, truncated before use
    long double EpocheTag = 0;        // day of month with fraction, universal time
    long double Exzentrizitaet = 0;   // e
    long double PerihelDistanz = 0;   // q, AU (perihelion-time form)
    long double HalbeAchse = 0;       // a, AU (mean-anomaly form)
    long double MittlereAnomalie = 0; // M0, degrees; exactly 0: the epoch is the perihelion time
    long double Knoten = 0;           // longitude of the ascending node, degrees
    long double Perihelargument = 0;  // argument of perihelion, degrees
    long double Inklination = 0;      // inclination, degrees
    long double Aequinoktium = 0;     // equinox year of the angles (2000.0, 1950.0, ...)
    long double AbsHelligkeit = 0;    // absolute magnitude H
    long double Steigung = 0;         // slope parameter n
};

BahnelementFelder decodeBahnelement(const TBahnelement& record);
// Builds a record from fields (tests and tools); bytes without meaning are zero.
TBahnelement encodeBahnelement(const BahnelementFelder& fields);

// Reads the whole records of the file in order, at most kBahnelementMax; a partial last record
// is ignored. A file that cannot be opened gives no records.
std::vector<TBahnelement> readBahnelementFile(const std::string& path);

} // namespace vantiro
