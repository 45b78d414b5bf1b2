#pragma once
// Calendar dates, modified Julian dates (MJD = JD - 2400000.5), month lengths and local mean
// sidereal time. Dates up to 1582 October 4 are Julian, later ones Gregorian.

#include "astro/Runden.h"

#include <cmath>
#include <cstdint>

namespace vantiro::astro {

// A calendar date with the time of day.
struct Kalenderdatum {
    std::int32_t Tag = 0;
    std::int32_t Monat = 0;
    std::int32_t Jahr = 0;
    long double Stunden = 0; // decimal hours of the day
};

// MJD of the date Tag.Monat.Jahr at `Stunden` (decimal hours). The non-existent dates
// 1582 October 5..14 are taken as Gregorian. Never fails.
long double DATTOMJD(std::int32_t Tag, std::int32_t Monat, std::int32_t Jahr, long double Stunden);

// The calendar of a month length: that of DATTOMJD (Julian up to 1582 October 4, Gregorian from
// October 15), or the Gregorian rule applied to every year (the telescope's own calendar).
enum class Kalender { Reform, Gregorianisch };

// The number of the last day of month Monat (1..12) of year Jahr, 28 to 31; 0 for a month
// outside 1..12. The one month length of the program: the date dialogs, the elements tool and
// the ephemeris tool all ask here. In the reform calendar a year up to 1582 is a leap year when
// it is divisible by 4; October 1582 still ends on the 31st, its days 5 to 14 do not exist
// (DATTOMJD takes them as Gregorian, the same days as Julian September 25 to October 4).
std::int32_t TAGEIMMONAT(std::int32_t Jahr, std::int32_t Monat,
                         Kalender kalender = Kalender::Reform);

// Calendar date and decimal hours of an MJD. Valid while the year fits 32 bits
// (|MJD| below about 7e11 days).
Kalenderdatum MJDTODAT(long double MJD);

// Local mean sidereal time in hours, 0 <= s <= 24 (24 only when the fraction rounds up), for
// the MJD of universal time and a longitude in degrees, west positive.
long double SIDTIME(long double MJD, long double Laenge);

// The zone the PC clock runs on, in hours east of Greenwich: Zeitzone, plus one hour while
// daylight saving is in force.
long double effektiveZone(long double Zeitzone, bool Sommerzeit);

// Julian centuries of universal time since J2000 for a local date and time (decimal hours) on
// a clock `Zone` hours east of Greenwich (the effective zone).
long double JahrhunderteUT(std::int32_t Tag, std::int32_t Monat, std::int32_t Jahr,
                           long double Stunden, long double Zone);

// Julian centuries of universal time since J2000 for a moment given as microseconds since
// 1970-01-01 00:00 UTC (the system clock's count; leap seconds are not counted, as there).
inline long double JahrhunderteAusUnixMikrosekunden(std::int64_t mikrosekunden) {
    // 1970-01-01 0h is MJD 40587, J2000 (2000-01-01 12h) is MJD 51544.5.
    const long double tage = static_cast<long double>(mikrosekunden) / 86400e6L;
    return (tage - (51544.5L - 40587.0L)) / 36525.0L;
}

// Fractional part of x in [0, 1).
inline long double FRACPART(long double x) {
    if (!(std::fabs(x) < 0x1p62L)) { // whole already, or not finite
        const long double y = x - std::truncl(x);
        return y < 0 ? y + 1.0L : y;
    }
    // Exact, and the same value as x - trunc(x) (plus 1 when negative): both are x less a whole
    // number, rounded once. The + 0 turns the fraction of -0 into +0, as x - trunc(x) does.
    const long double f = x - naechsteGanze(x);
    return f < 0 ? f + 1.0L : f + 0.0L;
}

// x truncated toward zero (-2.7 gives -2.0).
inline long double INTPART(long double x) {
    return abschneiden(x);
}

} // namespace vantiro::astro
