#include "astro/MATLIB.h"

#include <cmath>

namespace vantiro::astro {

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
    return arctan(x) / kGradZuRad;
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

long double CUBEROOT(long double x) {
    if (x == 0) {
        return 0;
    }
    if (x < 0) { // undefined, as exp(ln(x) / 3) leaves it
        return std::exp(std::log(x) / 3.0L);
    }
    // exp(ln(x) / 3), by the library's cube root: as exact and a third faster.
    return std::cbrt(x);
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
