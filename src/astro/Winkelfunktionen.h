#pragma once
// Sine, cosine and arc tangent in long double, to within two units in the last place. They are
// inline and do not branch on the angle, so that the many independent evaluations of one
// position overlap in the processor; the library's long double functions take two to four
// times as long, and every position needs dozens of them.

#include "astro/Runden.h"
#include "astro/WinkelTabellen.h"

#include <cmath>

namespace vantiro::astro {

// Sine and cosine of one angle.
struct SinCos {
    long double s = 0;
    long double c = 1;
};

namespace detail {

// pi/32 in two parts; the first has 32 bits, so that k * part is exact for |k| < 2^32.
inline constexpr long double kPi32Hoch = 0xc90fdaa200000000p-67L;
inline constexpr long double kPi32Tief = 0x85a308d313198a2ep-101L;
inline constexpr long double k32DurchPi = 0xa2f9836e4e44152ap-60L;
// Beyond this the two-part reduction loses digits; the library handles such angles.
inline constexpr long double kMaxReduktion = 1e6L;

// A coefficient rounded to double, for the terms that need no more.
constexpr long double kurz(long double x) {
    return static_cast<double>(x);
}

constexpr long double kehrFakultaet(int n) {
    long double f = 1.0L;
    for (int i = 2; i <= n; ++i) {
        f *= i;
    }
    return 1.0L / f;
}

} // namespace detail

// Sine and cosine of an angle in radians: the nearest multiple j of pi/32 from a table, the
// remainder |r| <= pi/64 by short Taylor series (first omitted terms below 2^-70).
inline SinCos sinCos(long double rad) {
    using namespace detail;
    if (!(std::fabs(rad) < kMaxReduktion)) { // also NaN and infinities
        return {std::sin(rad), std::cos(rad)};
    }
    const long double verschoben = verschobenGerundet(rad * k32DurchPi);
    const long double k = verschoben - kRunden;
    const unsigned j = untereBits(verschoben) & 63u; // k mod 64
    const long double r = (rad - k * kPi32Hoch) - k * kPi32Tief;
    const long double r2 = r * r;
    const long double r4 = r2 * r2;
    // Estrin's scheme: shorter chains of dependent operations than Horner's. Beyond the first
    // correction the terms are below 1e-7 of the result, so their coefficients are rounded to
    // double (the x87 loads those several times faster than 80-bit ones; error below 1e-22).
    constexpr long double s3 = -kehrFakultaet(3), s5 = kurz(kehrFakultaet(5)),
                          s7 = kurz(-kehrFakultaet(7)), s9 = kurz(kehrFakultaet(9));
    constexpr long double c2 = -kehrFakultaet(2), c4 = kurz(kehrFakultaet(4)),
                          c6 = kurz(-kehrFakultaet(6)), c8 = kurz(kehrFakultaet(8)),
                          c10 = kurz(-kehrFakultaet(10));
    const long double sinR = r + (r * r2) * ((s3 + r2 * s5) + r4 * (s7 + r2 * s9));
    const long double cosR1 = r2 * ((c2 + r2 * c4) + r4 * ((c6 + r2 * c8) + r4 * c10)); // cos r - 1
    const long double S = tabelle::kSinAchtel[j];
    const long double C = tabelle::kSinAchtel[(j + 16u) & 63u];
    return {S + (C * sinR + S * cosR1), C + (C * cosR1 - S * sinR)};
}

// Arc tangent in radians: the nearest node c = j/32 of |x| (or of 1/|x| beyond 1) from a table,
// and arctan((x - c) / (1 + x c)), |.| <= 1/64, by its series (first omitted term below 2^-70).
inline long double arctan(long double x) {
    using namespace detail;
    if (std::isnan(x)) {
        return x;
    }
    long double a = std::fabs(x);
    const bool kehrwert = a > 1.0L;
    if (kehrwert) {
        a = 1.0L / a;
    }
    const long double verschoben = verschobenGerundet(a * 32.0L);
    const unsigned j = untereBits(verschoben) & 63u; // 0..32
    const long double c = (verschoben - kRunden) * 0.03125L;
    const long double t = (a - c) / (1.0L + a * c);
    const long double t2 = t * t;
    const long double t4 = t2 * t2;
    constexpr long double a3 = -1.0L / 3, a5 = kurz(1.0L / 5), a7 = kurz(-1.0L / 7),
                          a9 = kurz(1.0L / 9), a11 = kurz(-1.0L / 11);
    const long double d = t + (t * t2) * ((a3 + t2 * a5) + t4 * ((a7 + t2 * a9) + t4 * a11));
    const long double w =
        kehrwert ? tabelle::kArctanKomplement[j] - d : tabelle::kArctanStuetz[j] + d;
    return std::signbit(x) ? -w : w;
}

// Sine and cosine of the sum, the difference and the double of angles by the addition theorem:
// a few multiplications instead of a new evaluation.
inline SinCos summe(SinCos a, SinCos b) {
    return {a.s * b.c + a.c * b.s, a.c * b.c - a.s * b.s};
}
inline SinCos differenz(SinCos a, SinCos b) {
    return {a.s * b.c - a.c * b.s, a.c * b.c + a.s * b.s};
}
inline SinCos doppelt(SinCos a) {
    return {2.0L * a.s * a.c, (a.c - a.s) * (a.c + a.s)};
}

} // namespace vantiro::astro
