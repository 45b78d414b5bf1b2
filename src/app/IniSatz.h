#pragma once
// The 168-byte settings record of "Vantiro.ini". The record is kept as bytes so that the bytes
// without meaning are written back exactly as they were read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vantiro {

inline constexpr std::size_t kIniSatzBytes = 168;
using IniSatzBytes = std::array<std::uint8_t, kIniSatzBytes>;

// The stored fields. Longitude west positive, latitude north positive, degrees; zone in hours
// east of Greenwich without daylight saving; schedule times YYYYMMDDhhmmss.
struct IniWerte {
    long double Laenge = 0;
    long double Breite = 0;
    long double Zeitzone = 0;
    std::string OrtName;     // at most 50 characters stored
    std::string StartBefehl; // at most 20
    std::string StopBefehl;  // at most 20
    std::string StartTermin; // at most 14
    bool StartVerbinden = false;
    std::string StopTermin; // at most 14
    bool StopTrennen = false;
    bool Sommerzeit = false;
    bool AutoStartStopAktiv = false;
};

// A length byte above its field's capacity reads only up to the capacity; a flag byte other
// than 0 reads as true.
IniWerte decodeIniSatz(const IniSatzBytes& record);
// Changes only the named fields of `record`; texts are cut to their capacity.
void encodeIniSatz(const IniWerte& values, IniSatzBytes& record);

// The first record of the file; nullopt when the file cannot be opened for reading and writing
// (a FIFO or anything else that is not a regular file counts so) or is shorter than one record.
std::optional<IniSatzBytes> readIniFile(const std::string& path);
// Writes the record as the file's only content, safely (dateiSchreiben). Throws
// std::runtime_error with the system's German error text when it fails.
void writeIniFile(const std::string& path, const IniSatzBytes& record);

} // namespace vantiro
