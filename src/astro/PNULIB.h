#pragma once
// Ecliptic precession (IAU 1976 constants) and the matrix-vector product.

#include "astro/MATLIB.h"

#include <array>

namespace vantiro::astro {

// A 3 x 3 matrix stored row by row; element (i, j) of the usual 1-based notation is
// m[i - 1][j - 1].
using Matrix33 = std::array<std::array<long double, 3>, 3>;

// Matrix that takes ecliptic coordinates of the equinox of T1 to those of the equinox of T2
// (T1, T2 in Julian centuries since J2000).
Matrix33 PRECMAT(long double T1, long double T2);

// A times v.
inline Vektor3 MATVEC(const Matrix33& A, const Vektor3& v) {
    return {A[0][0] * v.x + A[0][1] * v.y + A[0][2] * v.z,
            A[1][0] * v.x + A[1][1] * v.y + A[1][2] * v.z,
            A[2][0] * v.x + A[2][1] * v.y + A[2][2] * v.z};
}

} // namespace vantiro::astro
