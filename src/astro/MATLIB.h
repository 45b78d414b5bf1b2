#pragma once
// Trigonometry in degrees, the cube root, and polar <-> Cartesian coordinates.
// Cartesian axes: x toward longitude 0 in the reference plane, y toward longitude 90 degrees,
// z toward latitude +90 degrees.

#include "astro/Winkelfunktionen.h"

#include <cmath>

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

// The trigonometry and the coordinate conversions are inline: every position calls them
// dozens of times, and an 80-bit argument or result crosses a call through memory.
long double COSD(long double grad);
long double SIND(long double grad);
// Sine divided by cosine.
long double TAND(long double grad);
// arctan x in degrees, -90 < a < 90.
long double ARCTAND(long double x);
// Angle of the point (x, y) in degrees, -180 < a <= 180; 0 for x = y = 0.
long double ARCTAN2D(long double y, long double x);

// (r, theta, phi) with angles in degrees -> (x, y, z).
Vektor3 POLTOCAR(long double r, long double theta, long double phi);
// (x, y, z) -> (r, theta, phi) with 0 <= phi < 360 degrees.
Polar CARTOPOL(long double x, long double y, long double z);

// x^(1/3) for x >= 0; 0 for x = 0.
long double CUBEROOT(long double x);

inline long double COSD(long double grad) {
    return sinCosD(grad).c;
}

inline long double SIND(long double grad) {
    return sinCosD(grad).s;
}

inline long double TAND(long double grad) {
    const SinCos sc = sinCosD(grad);
    return sc.s / sc.c;
}

inline long double ARCTAND(long double x) {
    return arctan(x) / kGradZuRad;
}

inline long double ARCTAN2D(long double y, long double x) {
    if (x == 0 && y == 0) {
        return 0;
    }
    const long double ax = std::fabs(x);
    const long double ay = std::fabs(y);
    // The quotient never exceeds 1, so the arc tangent stays accurate near the axes.
    long double a;
    if (ay >= ax) {
        a = 90.0L - arctan(ax / ay) / kGradZuRad;
    } else {
        a = arctan(ay / ax) / kGradZuRad;
    }
    if (x < 0) {
        a = 180.0L - a;
    }
    if (y < 0) {
        a = -a;
    }
    return a;
}

inline Vektor3 POLTOCAR(long double r, long double theta, long double phi) {
    const SinCos t = sinCosD(theta);
    const SinCos p = sinCosD(phi);
    const long double rcos = r * t.c;
    return {rcos * p.c, rcos * p.s, r * t.s};
}

inline Polar CARTOPOL(long double x, long double y, long double z) {
    const long double rho2 = x * x + y * y;
    Polar p;
    p.r = std::sqrt(rho2 + z * z);
    p.phi = ARCTAN2D(y, x);
    if (p.phi < 0) {
        p.phi = p.phi + 360.0L;
    }
    p.theta = ARCTAN2D(z, std::sqrt(rho2));
    return p;
}

} // namespace vantiro::astro
