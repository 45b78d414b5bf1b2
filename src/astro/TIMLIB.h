#pragma once
// Calendar dates, modified Julian dates (MJD = JD - 2400000.5) and local mean sidereal time.
// Dates up to 1582 October 4 are Julian, later ones Gregorian.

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
