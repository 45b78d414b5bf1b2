#include "astro/MATLIB.h"

#include <cmath>

namespace vantiro::astro {

namespace {

// pi/2 in three parts (32, 32 and 64 significant bits), so that k * part is exact for the
// quadrant counts k used below, and 2/pi.
constexpr long double kPiHalbe1 = 0xc90fdaa200000000p-63L;
constexpr long double kPiHalbe2 = 0x85a308d300000000p-97L;
constexpr long double kPiHalbe3 = 0x98cc51701b839a25p-132L;
constexpr long double kZweiDurchPi = 0xa2f9836e4e44152ap-64L;
// Beyond this the three-part reduction loses digits; the library handles such angles.
constexpr long double kMaxReduktion = 1e6L;

constexpr long double kehrFakultaet(int n) {
    long double f = 1.0L;
    for (int i = 2; i <= n; ++i) {
        f *= i;
    }
    return 1.0L / f;
}

// Taylor series on |r| <= pi/4; the first omitted terms are below 2^-70.
inline long double sinReihe(long double r, long double r2) {
    constexpr long double k3 = -kehrFakultaet(3), k5 = kehrFakultaet(5), k7 = -kehrFakultaet(7),
                          k9 = kehrFakultaet(9), k11 = -kehrFakultaet(11), k13 = kehrFakultaet(13),
                          k15 = -kehrFakultaet(15), k17 = kehrFakultaet(17),
                          k19 = -kehrFakultaet(19), k21 = kehrFakultaet(21);
    const long double p =
        k3 +
        r2 * (k5 +
              r2 * (k7 +
                    r2 * (k9 +
                          r2 * (k11 +
                                r2 * (k13 + r2 * (k15 + r2 * (k17 + r2 * (k19 + r2 * k21))))))));
    return r + r * r2 * p;
}

inline long double cosReihe(long double r2) {
    constexpr long double k2 = -kehrFakultaet(2), k4 = kehrFakultaet(4), k6 = -kehrFakultaet(6),
                          k8 = kehrFakultaet(8), k10 = -kehrFakultaet(10), k12 = kehrFakultaet(12),
                          k14 = -kehrFakultaet(14), k16 = kehrFakultaet(16),
                          k18 = -kehrFakultaet(18), k20 = kehrFakultaet(20),
                          k22 = -kehrFakultaet(22);
    const long double p =
        k4 +
        r2 * (k6 +
              r2 * (k8 +
                    r2 * (k10 +
                          r2 * (k12 +
                                r2 * (k14 + r2 * (k16 + r2 * (k18 + r2 * (k20 + r2 * k22))))))));
    return 1.0L + r2 * (k2 + r2 * p);
}

} // namespace

SinCos sinCos(long double rad) {
    if (!(std::fabs(rad) < kMaxReduktion)) { // also NaN and infinities
        return {std::sin(rad), std::cos(rad)};
    }
    // Rounding to whole numbers by adding and taking off 1.5 * 2^63: far cheaper on the x87
    // than nearbyint or a conversion to an integer, and exact for these magnitudes.
    constexpr long double kRunden = 0x1.8p63L;
    const long double k = (rad * kZweiDurchPi + kRunden) - kRunden;
    const long double r = ((rad - k * kPiHalbe1) - k * kPiHalbe2) - k * kPiHalbe3;
    const long double r2 = r * r;
    const long double s = sinReihe(r, r2);
    const long double c = cosReihe(r2);
    // The quadrant k mod 4 as -2..2 (exact: k is a whole number well below 2^62).
    const long double q = k - 4.0L * ((k * 0.25L + kRunden) - kRunden);
    if (q == 0) {
        return {s, c};
    }
    if (q == 1 || q == -3) {
        return {c, -s};
    }
    if (q == 2 || q == -2) {
        return {-s, -c};
    }
    return {-c, s};
}

SinCos sinCosD(long double grad) {
    return sinCos(grad * kGradZuRad);
}

long double COSD(long double grad) {
    return sinCosD(grad).c;
}

long double SIND(long double grad) {
    return sinCosD(grad).s;
}

long double TAND(long double grad) {
    const SinCos sc = sinCosD(grad);
    return sc.s / sc.c;
}

long double ARCTAND(long double x) {
    return std::atan(x) / kGradZuRad;
}

long double ARCTAN2D(long double y, long double x) {
    if (x == 0 && y == 0) {
        return 0;
    }
    const long double ax = std::fabs(x);
    const long double ay = std::fabs(y);
    // The quotient never exceeds 1, so the arc tangent stays accurate near the axes.
    long double a;
    if (ay >= ax) {
        a = 90.0L - std::atan(ax / ay) / kGradZuRad;
    } else {
        a = std::atan(ay / ax) / kGradZuRad;
    }
    if (x < 0) {
        a = 180.0L - a;
    }
    if (y < 0) {
        a = -a;
    }
    return a;
}

long double CUBEROOT(long double x) {
    if (x == 0) {
        return 0;
    }
    return std::exp(std::log(x) / 3.0L);
}

Vektor3 POLTOCAR(long double r, long double theta, long double phi) {
    const SinCos t = sinCosD(theta);
    const SinCos p = sinCosD(phi);
    const long double rcos = r * t.c;
    return {rcos * p.c, rcos * p.s, r * t.s};
}

Polar CARTOPOL(long double x, long double y, long double z) {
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
