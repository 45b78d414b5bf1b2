#pragma once
// Precession (IAU 1976 constants), nutation (the main terms of the IAU 1980 theory), the mean
// obliquity of the ecliptic, the matrix-vector products, and the change of a direction between
// the mean equator and equinox of J2000 and the true ones of a date.

#include "astro/MATLIB.h"
#include "astro/RektDekl.h"

#include <array>

namespace vantiro::astro {

// A 3 x 3 matrix stored row by row; element (i, j) of the usual 1-based notation is
// m[i - 1][j - 1].
using Matrix33 = std::array<std::array<long double, 3>, 3>;

// Matrix that takes ecliptic coordinates of the equinox of T1 to those of the equinox of T2
// (T1, T2 in Julian centuries since J2000).
Matrix33 PRECMAT(long double T1, long double T2);

// Mean obliquity of the ecliptic in degrees for T in Julian centuries since J2000 (IAU 1976);
// valid for some centuries either side.
long double SCHIEFEGRAD(long double T);

// Matrix that takes equatorial coordinates of the mean equator and equinox of T1 to those of T2
// (Julian centuries since J2000): the ecliptic precession between the two obliquities.
Matrix33 PRECMATEQU(long double T1, long double T2);

// Nutation in longitude and in obliquity, arcseconds, for T in Julian centuries (TT; universal
// time is close enough) since J2000: the four largest terms of the IAU 1980 theory, within
// 0.5" of the whole series for a few centuries either side of J2000.
struct Nutation {
    long double LaengeBogensekunden = 0;  // delta psi
    long double SchiefeBogensekunden = 0; // delta epsilon
};
Nutation NUTATION(long double T);

// Matrix that takes equatorial coordinates of the mean equator and equinox of T to the true ones
// (T as for NUTATION). Its transpose goes back.
Matrix33 NUTMATEQU(long double T);

// A times v.
inline Vektor3 MATVEC(const Matrix33& A, const Vektor3& v) {
    return {A[0][0] * v.x + A[0][1] * v.y + A[0][2] * v.z,
            A[1][0] * v.x + A[1][1] * v.y + A[1][2] * v.z,
            A[2][0] * v.x + A[2][1] * v.y + A[2][2] * v.z};
}

// A transposed times v: for a rotation, the way back.
inline Vektor3 MATTVEC(const Matrix33& A, const Vektor3& v) {
    return {A[0][0] * v.x + A[1][0] * v.y + A[2][0] * v.z,
            A[0][1] * v.x + A[1][1] * v.y + A[2][1] * v.z,
            A[0][2] * v.x + A[1][2] * v.y + A[2][2] * v.z};
}

// A direction (right ascension in hours, declination in degrees) of the mean equator and
// equinox of J2000 as seen on the true equator and equinox of date T (Julian centuries since
// J2000): precession, then nutation; no proper motion, aberration or refraction. The result's
// right ascension lies in [0, 24) hours. Within about 0.5" for a few centuries around J2000.
RektDekl J2000ZUDATUM(const RektDekl& j2000, long double T);
// The way back: true equator and equinox of date T to the mean ones of J2000.
RektDekl DATUMZUJ2000(const RektDekl& datum, long double T);

} // namespace vantiro::astro
