#pragma once
// The LX200's value texts: how the telescope writes angles and times in its replies and how
// it reads them in set commands. Input is lenient (either degree mark, ":" or "'" before
// seconds, blanks after the command letters), output is exactly the classic's form.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro::sim {

inline constexpr char kDegreeMark = '\xDF';

enum class Precision { Low, High };

std::string formatRa(double hours, Precision p);         // HH:MM.T or HH:MM:SS
std::string formatDec(double degrees, Precision p);      // sDD\xDFMM or sDD\xDFMM:SS
std::string formatAzimuth(double degrees, Precision p);  // DDD\xDFMM or DDD\xDFMM'SS
std::string formatAltitude(double degrees, Precision p); // sDD\xDFMM or sDD\xDFMM'SS
std::string formatLatitude(double degrees);              // sDD\xDFMM
std::string formatLongitude(double westDegrees);         // DDD\xDFMM, 000..359
std::string formatClock(double hours);                   // HH:MM:SS of a time of day
std::string formatClock12(double hours);                 // HH:MM:SS on a 12-hour dial, 01..12
std::string formatMagnitude(double magnitude);           // sMM.M
// Hours to add to local time for UTC: sHH, or sHH.H when the offset has a fraction.
std::string formatUtcOffset(double hours);

// Right ascension HH:MM:SS or HH:MM.T, in hours; nullopt when malformed or out of range.
std::optional<double> parseRa(std::string_view text);
// Declination sDD*MM[:SS], in degrees, -90..+90.
std::optional<double> parseDec(std::string_view text);
// Site latitude sDD*MM, -90..+90.
std::optional<double> parseLatitude(std::string_view text);
// Site longitude DDD*MM counted westward 0..360; a leading sign means east negative
// (-13*24 is 13 degrees 24 minutes east, stored as 346.6).
std::optional<double> parseLongitude(std::string_view text);
// Azimuth DDD*MM[:SS] from north through east, 0 up to 360.
std::optional<double> parseAzimuth(std::string_view text);
// Time of day HH:MM:SS, in hours.
std::optional<double> parseClock(std::string_view text);
// An altitude limit in whole degrees 0..90, a degree mark after it allowed ("15", "15*").
std::optional<int> parseLimitDegrees(std::string_view text);
// Tracking frequency TT.T in tenths of a hertz, 56.4..60.1 (leading zeros allowed: "059.5").
std::optional<int> parseFrequencyTenths(std::string_view text);
// UTC offset sH, sHH or sHH.H, -24..+24.
std::optional<double> parseUtcOffset(std::string_view text);
// Magnitude sMM.M (sign optional), -5.5..20.
std::optional<double> parseMagnitude(std::string_view text);
// A whole number of at most `maxDigits` digits, nothing else.
std::optional<int> parseUnsigned(std::string_view text, int maxDigits);

// Blanks around a command parameter are not part of it.
std::string_view trimBlanks(std::string_view text);

} // namespace vantiro::sim
