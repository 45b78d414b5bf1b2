#pragma once
// Ecliptic -> equatorial rotation and the orientation of an orbit in space.

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"

namespace vantiro::astro {

// Turns an ecliptic vector into the equatorial one with the mean obliquity of T (Julian
// centuries since J2000).
Vektor3 ECLTOEQU(const Vektor3& v, long double T);

// Orientation matrix of an orbit from node, inclination and argument of perihelion (degrees).
// Columns: toward perihelion, 90 degrees ahead in the orbit plane, the orbit's pole.
Matrix33 ORBMAT(long double Knoten, long double Inklination, long double Perihelargument);

// Ecliptic vector A * (x, y, 0) of an orbit-plane point (x, y).
inline Vektor3 ORBTOECL(const Matrix33& A, long double x, long double y) {
    return {A[0][0] * x + A[0][1] * y, A[1][0] * x + A[1][1] * y, A[2][0] * x + A[2][1] * y};
}

} // namespace vantiro::astro
