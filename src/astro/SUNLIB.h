#pragma once
// The Sun: a short formula for right ascension and declination, and a perturbation series
// (Venus, Mars, Jupiter, Saturn, Moon) for ecliptic longitude, latitude and distance.
// T is in Julian centuries of universal time since J2000.

#include "astro/RektDekl.h"

namespace vantiro::astro {

// Geocentric ecliptic coordinates of the Sun, mean ecliptic and equinox of date.
struct SonnenOrt {
    long double L = 0; // longitude, degrees, 0 <= L < 360
    long double B = 0; // latitude, degrees
    long double R = 0; // distance from the Earth, AU
};

// Right ascension (hours, 0 <= a < 24) and declination (degrees) of date.
RektDekl SUNRADEC(long double T);

SonnenOrt SUNSERIES(long double T);

} // namespace vantiro::astro
