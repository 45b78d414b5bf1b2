#pragma once
// The Moon's geocentric position from a short series (no parallax for the observer's site).

#include "astro/RektDekl.h"

namespace vantiro::astro {

// Right ascension (hours, 0 <= a < 24) and declination (degrees), mean equator and equinox of
// date, for T in Julian centuries of universal time since J2000.
RektDekl MOONRADEC(long double T);

} // namespace vantiro::astro
