#include "astro/KEPLIB.h"

#include "astro/Diagnose.h"
#include "astro/Runden.h"
#include "astro/SPHLIB.h"

#include <cmath>
#include <limits>

namespace vantiro::astro {

namespace {

// Julian centuries to k * days (36525 k).
constexpr long double kJhZuKTage = 628.30666414875L;
constexpr int kMaxIter = 15;

// Hyperbolic functions from one exponential, as the hyperbolic routines define them.
inline long double sinhAus(long double eh) {
    return (eh - 1.0L / eh) / 2.0L;
}
inline long double coshAus(long double eh) {
    return (eh + 1.0L / eh) / 2.0L;
}

Zustand zuEkliptik(const Matrix33& PQR, const Bahnebene& b) {
    return {ORBTOECL(PQR, b.x, b.y), ORBTOECL(PQR, b.vx, b.vy)};
}

} // namespace

namespace {

// The eccentric anomaly in radians, with its sine and cosine from the last Newton step.
struct Exzentrisch {
    long double E;
    SinCos sc;
};

Exzentrisch exzentrisch(long double M, long double e) {
    // ECCANOM carries its own circle constants.
    constexpr long double kPi2 = 6.283185308L;
    constexpr long double kPi = 3.141592654L;
    long double m = kPi2 * (M / 360.0L - abschneiden(M / 360.0L));
    if (m < 0) {
        m = m + kPi2;
    }
    long double E = e < 0.8L ? m : kPi;
    SinCos sc = sinCos(E);
    long double f = E - e * sc.s - m;
    int i = 0;
    while (std::fabs(f) > 1e-11L && i < kMaxIter) {
        E = E - f / (1.0L - e * sc.c);
        sc = sinCos(E);
        f = E - e * sc.s - m;
        ++i;
    }
    if (i == kMaxIter) {
        diagnose(" Konvergenzprobleme in ECCANOM");
    }
    return {E, sc};
}

} // namespace

long double ECCANOM(long double M, long double e) {
    return exzentrisch(M, e).E / kGradZuRad;
}

long double HYPANOM(long double MH, long double e) {
    long double H = std::log(2.0L * std::fabs(MH) / e + 1.8L);
    if (MH < 0) {
        H = -H;
    }
    long double eh = std::exp(H);
    long double f = e * sinhAus(eh) - H - MH;
    int i = 0;
    while (std::fabs(f) > 1e-10L * (1.0L + std::fabs(H + MH)) && i < kMaxIter) {
        H = H - f / (e * coshAus(eh) - 1.0L);
        eh = std::exp(H);
        f = e * sinhAus(eh) - H - MH;
        ++i;
    }
    if (i == kMaxIter) {
        diagnose(" Konvergenzprobleme in HYPANOM");
    }
    return H;
}

Bahnebene ELLPOS(long double M, long double a, long double e) {
    const long double k = kGauss / std::sqrt(a);
    // COSD and SIND of ECCANOM(M, e): the sine and cosine of its last Newton step, of the same
    // angle but for the rounding of the conversion to degrees and back.
    const SinCos sc = exzentrisch(M, e).sc;
    const long double c = sc.c;
    const long double s = sc.s;
    const long double w = std::sqrt((1.0L - e) * (1.0L + e));
    const long double rho = 1.0L - e * c;
    return {a * (c - e), a * w * s, -k * s / rho, k * w * c / rho};
}

Bahnebene HYPPOS(long double T0, long double T, long double a, long double e) {
    a = std::fabs(a);
    const long double k = kGauss / std::sqrt(a);
    const long double MH = k * 36525.0L * (T - T0) / a;
    const long double H = HYPANOM(MH, e);
    const long double eh = std::exp(H);
    const long double ch = coshAus(eh);
    const long double sh = sinhAus(eh);
    const long double w = std::sqrt((e + 1.0L) * (e - 1.0L));
    const long double rho = e * ch - 1.0L;
    return {a * (e - ch), a * w * sh, -k * sh / rho, k * w * ch / rho};
}

Bahnebene PARAB(long double T0, long double T, long double q, long double e) {
    constexpr int kMaxDurchgaenge = 16;
    long double E2 = 0;
    long double f = 0.5L * e;
    const long double k = kGauss / std::sqrt(q * (1.0L + e));
    const long double tau = kJhZuKTage * (T - T0);
    long double u = 0;
    long double u2 = 0;
    CReihe c;
    bool konvergiert = false;
    for (int n = 1; n <= kMaxDurchgaenge; ++n) {
        const long double E20 = E2;
        const long double A = 1.5L * std::sqrt(f / (q * q * q)) * tau;
        const long double B = CUBEROOT(std::sqrt(A * A + 1.0L) + A);
        u = B - 1.0L / B;
        u2 = u * u;
        E2 = (1.0L - e) * u2 / f;
        c = CSERIES(E2);
        f = 3.0L * e * c.c3;
        if (std::fabs(E2 - E20) < 1e-9L) {
            konvergiert = true;
            break;
        }
    }
    if (!konvergiert) {
        diagnose(" Konvergenzprobleme in PARAB");
    }
    const long double r = q * (1.0L + u2 * c.c2 * e / f);
    const long double x = q * (1.0L - u2 * c.c2 / f);
    const long double y = q * std::sqrt((1.0L + e) / f) * u * c.c1;
    return {x, y, -k * y / r, k * (x / r + e)};
}

CReihe CSERIES(long double x) {
    CReihe c;
    long double t = 1.0L;
    long double n = 1.0L;
    do {
        c.c1 = c.c1 + t;
        t = t / (2.0L * n);
        c.c2 = c.c2 + t;
        t = t / (2.0L * n + 1.0L);
        c.c3 = c.c3 + t;
        t = -x * t;
        n = n + 1.0L;
    } while (std::isfinite(t) && std::fabs(t) >= 1e-12L);
    // For a large argument (far from perihelion) the terms overflow before they fall: the loop
    // would never end, and the sums mean nothing, so they are not numbers.
    if (!std::isfinite(t)) {
        const long double nan = std::numeric_limits<long double>::quiet_NaN();
        c = {nan, nan, nan};
    }
    return c;
}

Zustand ORBITPOS(long double T0, long double T, long double q, long double e, const Matrix33& PQR) {
    const long double d = std::fabs(1.0L - e);
    const long double ia = d / q; // inverse semi-major axis
    const long double tau = kJhZuKTage * (T - T0);
    const long double M = std::sqrt(ia * ia * ia) * 57.29577951L * tau; // degrees, signed
    // The universal series converges only near perihelion, so a near-parabolic orbit takes it
    // only there (a parabola, with M = 0, always); elsewhere the Kepler solvers are exact at
    // any time before or after perihelion.
    Bahnebene b;
    if (std::fabs(M) < 5.0L && d < 0.1L) {
        b = PARAB(T0, T, q, e);
    } else if (e >= 1.0L) {
        b = HYPPOS(T0, T, 1.0L / ia, e);
    } else {
        b = ELLPOS(M, 1.0L / ia, e);
    }
    return zuEkliptik(PQR, b);
}

Zustand MEANORBIT(long double M, long double a, long double e, const Matrix33& PQR) {
    return zuEkliptik(PQR, ELLPOS(M, a, e));
}

} // namespace vantiro::astro
