#pragma once
// An equatorial direction as the telescope takes it.

namespace vantiro::astro {

struct RektDekl {
    long double Rekt = 0; // right ascension, hours
    long double Dekl = 0; // declination, degrees
};

} // namespace vantiro::astro
