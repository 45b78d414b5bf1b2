#pragma once
// Terrestrial time (TT, the time scale of the Minor Planet Center's elements) to universal time
// (UT, the time scale the panel reads the epoch in).

#include <cstdint>

namespace vantiro::elements {

// Delta T = TT - UT in seconds for a decimal year: the polynomial expressions of Espenak and
// Meeus (Five Millennium Canon, 2006) for 1900 to 2150, and their long-term parabola
// -20 + 32 u^2, u = (year - 1820) / 100, outside that range. Good to a second or two up to
// today; the extrapolation after 2005 grows a few seconds too large, which moves no body by an
// arcsecond.
long double DeltaT(long double dezimalJahr);

// A calendar date with the day fraction in the day (14.25 is the 14th at 6 h).
struct Datum {
    std::int32_t Jahr = 0;
    std::int32_t Monat = 0;
    long double Tag = 0;
};

// The decimal year of the middle of the month, as the expressions are meant: year + (month -
// 0.5) / 12.
long double dezimalJahr(std::int32_t jahr, std::int32_t monat);

// Days of the month: astro::TAGEIMMONAT, the calendar of the date conversion (Julian until
// 1582 October 4).
std::int32_t tageImMonat(std::int32_t jahr, std::int32_t monat);

// The same instant in UT: the day less Delta T, carried into the month before (or after, for a
// negative Delta T) when it leaves the month.
Datum ttNachUt(const Datum& tt);

} // namespace vantiro::elements
