#pragma once
// Trigonometry in degrees, the cube root, and polar <-> Cartesian coordinates.
// Cartesian axes: x toward longitude 0 in the reference plane, y toward longitude 90 degrees,
// z toward latitude +90 degrees.

#include "astro/Winkelfunktionen.h"

namespace vantiro::astro {

// Degrees to radians, the decimal constant shared by the geometry and Kepler routines.
inline constexpr long double kGradZuRad = 0.0174532925199433L;

// A Cartesian vector (positions in AU, velocities in AU per day where they are used).
struct Vektor3 {
    long double x = 0;
    long double y = 0;
    long double z = 0;
};

// Polar coordinates: distance, latitude -90..90 degrees, longitude in degrees.
struct Polar {
    long double r = 0;
    long double theta = 0;
    long double phi = 0;
};

// Sine and cosine of an angle in radians (astro/Winkelfunktionen.h), and of degrees.
inline long double sinR(long double rad) {
    return sinCos(rad).s;
}
inline long double cosR(long double rad) {
    return sinCos(rad).c;
}
inline SinCos sinCosD(long double grad) {
    return sinCos(grad * kGradZuRad);
}

long double COSD(long double grad);
long double SIND(long double grad);
// Sine divided by cosine.
long double TAND(long double grad);
// arctan x in degrees, -90 < a < 90.
long double ARCTAND(long double x);
// Angle of the point (x, y) in degrees, -180 < a <= 180; 0 for x = y = 0.
long double ARCTAN2D(long double y, long double x);
// x^(1/3) for x >= 0; 0 for x = 0.
long double CUBEROOT(long double x);

// (r, theta, phi) with angles in degrees -> (x, y, z).
Vektor3 POLTOCAR(long double r, long double theta, long double phi);
// (x, y, z) -> (r, theta, phi) with 0 <= phi < 360 degrees.
Polar CARTOPOL(long double x, long double y, long double z);

} // namespace vantiro::astro
