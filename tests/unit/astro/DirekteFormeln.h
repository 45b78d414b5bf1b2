/*
 * Computes dates, sidereal time, places of the Sun and Moon, ellipse positions, parallax and
 * precession with functions that keep no state. FRACPART carries the time and series functions: it
 * takes whole turns off an angle before its sine is formed. SUNSERIES adds its planet tables
 * through one local function, ELLPOS gets its anomaly from ECCANOM, and parallaxe expects the
 * caller to supply the sidereal time. Constants, including the shortened values of pi, are part of
 * the reference: the tests allow about 1e-16, so a more exact digit would already count as a
 * difference.
 */
#pragma once
// The routines of the astronomy units written out plainly, as a reference for the fast ones:
// every sine, cosine and arc tangent by the library on long double, every multiple angle
// evaluated afresh, every truncation by truncl, every term summed in the order of its table.

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"

#include <cmath>
#include <cstdint>

namespace vantiro::astro::direkt {

inline long double FRACPART(long double x) {
    long double y = x - std::truncl(x);
    // Negative input is lifted into the range from 0 to 1: -2.7 leaves -0.7 and gives 0.3. For a
    // tiny negative value such as -2^-70 the sum rounds to exactly 1, so 1 itself can be returned.
    if (y < 0) {
        y = y + 1.0L;
    }
    return y;
}

// Worked example, 1 January 2000 at 0 h: the month becomes 13 of 1999, B = 4 - 19 + 499 = 484, and
// 729635 - 679004 + 484 + 428 + 1 gives 51544.
inline long double DATTOMJD(std::int32_t Tag, std::int32_t Monat, std::int32_t Jahr,
                            long double Stunden) {
    const auto trunc64 = [](long double x) { return static_cast<std::int64_t>(std::truncl(x)); };
    // The date as one decimal number, 15821004 for 4 October 1582. It uses the arguments as given,
    // not the shifted month and year below, because it decides between the calendars.
    const long double A = 10000.0L * Jahr + 100.0L * Monat + Tag;
    std::int64_t jahr = Jahr;
    std::int64_t monat = Monat;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (monat <= 2) {
        monat += 12;
        jahr -= 1;
    }
    std::int64_t B;
    if (A <= 15821004.1L) {
        // Julian leap days. For 1582 this gives 1574 - 1181 = 393, while the Gregorian line gives
        // 3 - 15 + 395 = 383: the ten days dropped at the change of calendar. Adding 4716 keeps
        // the quotient from going negative for years back to -4716, where truncation would round
        // the wrong way.
        B = trunc64((jahr + 4716) / 4.0L) - 1181;
    } else {
        B = trunc64(jahr / 400.0L) - trunc64(jahr / 100.0L) + trunc64(jahr / 4.0L);
    }
    // The truncated product counts the days of the preceding months. The extra 0.0001 keeps it
    // from slipping under a whole number: month 4 gives 153.0005 and so 153.
    return 365.0L * jahr - 679004.0L + B + trunc64(30.6001L * (monat + 1)) + Tag + Stunden / 24.0L;
}

inline long double SIDTIME(long double MJD, long double Laenge) {
    const long double MJD0 = std::truncl(MJD);
    const long double UT = (MJD - MJD0) * 24.0L;
    // T belongs to the start of the day, not to the moment itself; the hours since then enter
    // through the UT term.
    const long double T = (MJD0 - 51544.5L) / 36525.0L;
    const long double GMST = 6.697374558L + 1.0027379093L * UT +
                             (8640184.812866L + (0.093104L - 0.0000062L * T) * T) * T / 3600.0L;
    // Longitude is subtracted, so west counts as positive: -10 degrees adds 40 minutes. FRACPART
    // works on the fraction of a day and brings the result back to one turn of 24 h.
    return 24.0L * FRACPART((GMST - Laenge / 15.0L) / 24.0L);
}

// Two pi to nine decimals. ECCANOM has a different rounding of its own, and the two must not be
// merged.
inline constexpr long double kPi2 = 6.283185307L;

// Rekt is in hours, brought up from negative values to 0 to 24; Dekl is in degrees.
struct Richtung {
    long double Rekt, Dekl;
};

inline Richtung SUNRADEC(long double T) {
    const long double M = kPi2 * FRACPART(0.993133L + 99.997361L * T);
    // The sum is in turns; 1296000 is the number of arcseconds in one. At T = 0, M is 0.993133
    // turns and the bracket about -303.5 arcseconds, so L comes to 0.778844 turns or 280.4
    // degrees.
    const long double L =
        kPi2 *
        FRACPART(M / kPi2 + 0.7859453L +
                 (6893.0L * std::sin(M) + 72.0L * std::sin(2.0L * M) + 6191.2L * T) / 1296000.0L);
    const long double z = 0.39778L * std::sin(L);
    const long double rho = std::sqrt(1.0L - z * z);
    // The half-angle form gives the full angle from one arc tangent without separating quadrants:
    // 48 is twice 24 h. The result lies between -12 and 12 h, so negative values get 24 h below.
    // rho cannot reach 0, as z stays within 0.39778.
    Richtung r{(48.0L / kPi2) * std::atan(0.91748L * std::sin(L) / (std::cos(L) + rho)),
               (360.0L / kPi2) * std::atan(z / rho)};
    if (r.Rekt < 0) {
        r.Rekt = r.Rekt + 24.0L;
    }
    return r;
}

inline Richtung MOONRADEC(long double T) {
    using std::sin;
    const long double kArcs = 206264.8062L;
    // L0 stays in turns, unlike the four arguments below, which are in radians. It is only used in
    // the sum for lambda, where DL is divided into turns as well.
    const long double L0 = FRACPART(0.606433L + 1336.855225L * T);
    const long double l = kPi2 * FRACPART(0.374897L + 1325.552410L * T);
    const long double ls = kPi2 * FRACPART(0.993133L + 99.997361L * T);
    const long double D = kPi2 * FRACPART(0.827361L + 1236.853086L * T);
    const long double F = kPi2 * FRACPART(0.259086L + 1342.227825L * T);
    const long double DL = 22640 * sin(l) - 4586 * sin(l - 2 * D) + 2370 * sin(2 * D) +
                           769 * sin(2 * l) - 668 * sin(ls) - 412 * sin(2 * F) -
                           212 * sin(2 * l - 2 * D) - 206 * sin(l + ls - 2 * D) +
                           192 * sin(l + 2 * D) - 165 * sin(ls - 2 * D) - 125 * sin(D) -
                           110 * sin(l + ls) + 148 * sin(l - ls) - 55 * sin(2 * F - 2 * D);
    // DL is in arcseconds, and dividing by kArcs, the arcseconds in a radian, allows it to be
    // added to F.
    const long double S = F + (DL + 412 * sin(2 * F) + 541 * sin(ls)) / kArcs;
    const long double h = F - 2 * D;
    const long double N = -526 * sin(h) + 44 * sin(l + h) - 31 * sin(h - l) - 23 * sin(ls + h) +
                          11 * sin(h - ls) - 25 * sin(F - 2 * l) + 21 * sin(F - l);
    const long double lambda = kPi2 * FRACPART(L0 + DL / 1296000.0L);
    const long double beta = (18520.0L * sin(S) + N) / kArcs;
    const long double x = std::cos(beta) * std::cos(lambda);
    const long double v = std::cos(beta) * std::sin(lambda);
    const long double w = std::sin(beta);
    // Turns the ecliptic vector into the equatorial frame; 0.91748 and 0.39778 are the cosine and
    // sine of the obliquity.
    const long double y = 0.91748L * v - 0.39778L * w;
    const long double z = 0.39778L * v + 0.91748L * w;
    const long double rho = std::sqrt(1.0L - z * z);
    Richtung r{(48.0L / kPi2) * std::atan(y / (x + rho)), (360.0L / kPi2) * std::atan(z / rho)};
    if (r.Rekt < 0) {
        r.Rekt = r.Rekt + 24.0L;
    }
    return r;
}

// One term of the series: p multiplies the Earth's mean anomaly and q the planet's. The last six
// numbers are the cosine and sine factors for longitude, radius and latitude. A nonzero t marks a
// row that continues the one before it.
struct Zeile {
    int p, q, t;
    long double Lc, Ls, Rc, Rs, Bc, Bs;
};

// Venus: p, q, t, Lc, Ls, Rc, Rs, Bc, Bs.
inline constexpr Zeile kVenus[] = {
    {1, 0, 0, -0.22L, 6892.76L, -16707.37L, -0.54L, 0.00L, 0.00L},
    {1, 0, 1, -0.06L, -17.35L, 42.04L, -0.15L, 0.00L, 0.00L},
    {1, 0, 2, -0.01L, -0.05L, 0.13L, -0.02L, 0.00L, 0.00L},
    {2, 0, 0, 0.00L, 71.98L, -139.57L, 0.00L, 0.00L, 0.00L},
    {2, 0, 1, 0.00L, -0.36L, 0.70L, 0.00L, 0.00L, 0.00L},
    {3, 0, 0, 0.00L, 1.04L, -1.75L, 0.00L, 0.00L, 0.00L},
    {0, -1, 0, 0.03L, -0.07L, -0.16L, -0.07L, 0.02L, -0.02L},
    {1, -1, 0, 2.35L, -4.23L, -4.75L, -2.64L, 0.00L, 0.00L},
    {1, -2, 0, -0.10L, 0.06L, 0.12L, 0.20L, 0.02L, 0.00L},
    {2, -1, 0, -0.06L, -0.03L, 0.20L, -0.01L, 0.01L, -0.09L},
    {2, -2, 0, -4.70L, 2.90L, 8.28L, 13.42L, 0.01L, -0.01L},
    {3, -2, 0, 1.80L, -1.74L, -1.44L, -1.57L, 0.04L, -0.06L},
    {3, -3, 0, -0.67L, 0.03L, 0.11L, 2.43L, 0.01L, 0.00L},
    {4, -2, 0, 0.03L, -0.03L, 0.10L, 0.09L, 0.01L, -0.01L},
    {4, -3, 0, 1.51L, -0.40L, -0.88L, -3.36L, 0.18L, -0.10L},
    {4, -4, 0, -0.19L, -0.09L, -0.38L, 0.77L, 0.00L, 0.00L},
    {5, -3, 0, 0.76L, -0.68L, 0.30L, 0.37L, 0.01L, 0.00L},
    {5, -4, 0, -0.14L, -0.04L, -0.11L, 0.43L, -0.03L, 0.00L},
    {5, -5, 0, -0.05L, -0.07L, -0.31L, 0.21L, 0.00L, 0.00L},
    {6, -4, 0, 0.15L, -0.04L, -0.06L, -0.21L, 0.01L, 0.00L},
    {6, -5, 0, -0.03L, -0.03L, -0.09L, 0.09L, -0.01L, 0.00L},
    {6, -6, 0, 0.00L, -0.04L, -0.18L, 0.02L, 0.00L, 0.00L},
    {7, -5, 0, -0.12L, -0.03L, -0.08L, 0.31L, -0.02L, -0.01L},
};
// Mars: p, q, t, Lc, Ls, Rc, Rs, Bc, Bs.
inline constexpr Zeile kMars[] = {
    {1, -1, 0, -0.22L, 0.17L, -0.21L, -0.27L, 0.00L, 0.00L},
    {1, -2, 0, -1.66L, 0.62L, 0.16L, 0.28L, 0.00L, 0.00L},
    {2, -2, 0, 1.96L, 0.57L, -1.32L, 4.55L, 0.00L, 0.01L},
    {2, -3, 0, 0.40L, 0.15L, -0.17L, 0.46L, 0.00L, 0.00L},
    {2, -4, 0, 0.53L, 0.26L, 0.09L, -0.22L, 0.00L, 0.00L},
    {3, -3, 0, 0.05L, 0.12L, -0.35L, 0.15L, 0.00L, 0.00L},
    {3, -4, 0, -0.13L, -0.48L, 1.06L, -0.29L, 0.01L, 0.00L},
    {3, -5, 0, -0.04L, -0.20L, 0.20L, -0.04L, 0.00L, 0.00L},
    {4, -4, 0, 0.00L, -0.03L, 0.10L, 0.04L, 0.00L, 0.00L},
    {4, -5, 0, 0.05L, -0.07L, 0.20L, 0.14L, 0.00L, 0.00L},
    {4, -6, 0, -0.10L, 0.11L, -0.23L, -0.22L, 0.00L, 0.00L},
    {5, -7, 0, -0.05L, 0.00L, 0.01L, -0.14L, 0.00L, 0.00L},
    {5, -8, 0, 0.05L, 0.01L, -0.02L, 0.10L, 0.00L, 0.00L},
};
// Jupiter: p, q, t, Lc, Ls, Rc, Rs, Bc, Bs.
inline constexpr Zeile kJupiter[] = {
    {1, -1, 0, 0.01L, 0.07L, 0.18L, -0.02L, 0.00L, -0.02L},
    {0, -1, 0, -0.31L, 2.58L, 0.52L, 0.34L, 0.02L, 0.00L},
    {1, -1, 0, -7.21L, -0.06L, 0.13L, -16.27L, 0.00L, -0.02L},
    {1, -2, 0, -0.54L, -1.52L, 3.09L, -1.12L, 0.01L, -0.17L},
    {1, -3, 0, -0.03L, -0.21L, 0.38L, -0.06L, 0.00L, -0.02L},
    {2, -1, 0, -0.16L, 0.05L, -0.18L, -0.31L, 0.01L, 0.00L},
    {2, -2, 0, 0.14L, -2.73L, 9.23L, 0.48L, 0.00L, 0.00L},
    {2, -3, 0, 0.07L, -0.55L, 1.83L, 0.25L, 0.01L, 0.00L},
    {2, -4, 0, 0.02L, -0.08L, 0.25L, 0.06L, 0.00L, 0.00L},
    {3, -2, 0, 0.01L, -0.07L, 0.16L, 0.04L, 0.00L, 0.00L},
    {3, -3, 0, -0.16L, -0.03L, 0.08L, -0.64L, 0.00L, 0.00L},
    {3, -4, 0, -0.04L, -0.01L, 0.03L, -0.17L, 0.00L, 0.00L},
};
// Saturn: p, q, t, Lc, Ls, Rc, Rs, Bc, Bs.
inline constexpr Zeile kSaturn[] = {
    {0, -1, 0, 0.00L, 0.32L, 0.01L, 0.00L, 0.00L, 0.00L},
    {1, -1, 0, -0.08L, -0.41L, 0.97L, -0.18L, 0.00L, -0.01L},
    {1, -2, 0, 0.04L, 0.10L, -0.23L, 0.10L, 0.00L, 0.00L},
    {2, -2, 0, 0.04L, 0.10L, -0.35L, 0.13L, 0.00L, 0.00L},
};

struct SonnenOrt {
    long double L, B, R;
};

inline SonnenOrt SUNSERIES(long double T) {
    // Takes a start value in turns and a rate in turns per century and returns radians within one
    // revolution.
    const auto mittel = [T](long double c0, long double c1) {
        return kPi2 * FRACPART(c0 + c1 * T);
    };
    const long double M3 = mittel(0.9931266L, 99.9973604L);
    const long double D = mittel(0.8274L, 1236.8531L);
    const long double A = mittel(0.3749L, 1325.5524L);
    const long double U = mittel(0.2591L, 1342.2278L);
    long double DL = 0, DR = 0, DB = 0;
    const auto planet = [&](const auto& zeilen, long double Mp) {
        long double u = 0, v = 0;
        for (const Zeile& z : zeilen) {
            // A row with t = 0 sets u and v; the rows after it multiply them by T once more, so
            // the third Venus row works with T squared. The value of t is never used as an
            // exponent. Such rows must therefore follow directly on their base row, in rising
            // order.
            if (z.t == 0) {
                u = std::cos(z.p * M3 + z.q * Mp);
                v = std::sin(z.p * M3 + z.q * Mp);
            } else {
                u = u * T;
                v = v * T;
            }
            DL = DL + z.Lc * u + z.Ls * v;
            DR = DR + z.Rc * u + z.Rs * v;
            DB = DB + z.Bc * u + z.Bs * v;
        }
    };
    // The rows with q = 0, which depend on M3 alone, stand only in the Venus table and so are
    // counted once. The order of the calls fixes the order of the sums and with it the last bits.
    planet(kVenus, mittel(0.1387306L, 162.5485917L));
    planet(kMars, mittel(0.0543250L, 53.1666028L));
    planet(kJupiter, mittel(0.0551750L, 8.4293972L));
    planet(kSaturn, mittel(0.8816500L, 3.3938722L));
    using std::cos;
    using std::sin;
    DL = DL + 6.45L * sin(D) - 0.42L * sin(D - A) + 0.18L * sin(D + A) + 0.17L * sin(D - M3) -
         0.06L * sin(D + M3);
    DR = DR + 30.76L * cos(D) - 3.06L * cos(D - A) + 0.85L * cos(D + A) - 0.58L * cos(D + M3) +
         0.57L * cos(D - M3);
    DB = DB + 0.576L * sin(U);
    DL = DL + 6.40L * sin(kPi2 * (0.6983L + 0.0561L * T)) +
         1.87L * sin(kPi2 * (0.5764L + 0.4174L * T)) + 0.27L * sin(kPi2 * (0.4189L + 0.3306L * T)) +
         0.20L * sin(kPi2 * (0.3581L + 2.4814L * T));
    // DL is turned from arcseconds into turns and DB into degrees; DR counts in millionths of the
    // radius.
    return {360.0L *
                FRACPART(0.7859453L + M3 / kPi2 + ((6191.2L + 1.1L * T) * T + DL) / 1296000.0L),
            DB / 3600.0L, 1.0001398L - 0.0000007L * T + 0.000001L * DR};
}

inline long double sind(long double g) {
    return std::sin(g * kGradZuRad);
}
inline long double cosd(long double g) {
    return std::cos(g * kGradZuRad);
}

// Eccentric anomaly in degrees.
inline long double ECCANOM(long double M, long double e) {
    const long double kPi2E = 6.283185308L;
    // Takes off whole turns but keeps the sign, so -90 degrees becomes -0.25 turns and then 270
    // degrees. E therefore refers to a single revolution, whatever M was.
    long double m = kPi2E * (M / 360.0L - std::truncl(M / 360.0L));
    if (m < 0) {
        m = m + kPi2E;
    }
    // Newton's method divides by 1 - e cos E, which becomes small near E = 0 when e is large and
    // makes the first step overshoot. Starting at pi, where the divisor is 1 + e, avoids this.
    long double E = e < 0.8L ? m : 3.141592654L;
    long double f = E - e * std::sin(E) - m;
    // Ends when the residual is at most 1e-11 or after 15 steps; the last E is returned in either
    // case.
    for (int i = 0; std::fabs(f) > 1e-11L && i < 15; ++i) {
        E = E - f / (1.0L - e * std::cos(E));
        f = E - e * std::sin(E) - m;
    }
    return E / kGradZuRad;
}

struct Bahnpunkt {
    long double x, y, vx, vy;
};

inline Bahnpunkt ELLPOS(long double M, long double a, long double e) {
    // The Gaussian gravitational constant, so with a in astronomical units the velocities come out
    // per day.
    const long double k = 0.01720209895L / std::sqrt(a);
    const long double E = ECCANOM(M, e);
    const long double c = cosd(E), s = sind(E);
    // Ratio of the minor to the major axis. The product form keeps more digits than 1 - e * e when
    // e is near 1; e must stay below 1.
    const long double w = std::sqrt((1.0L - e) * (1.0L + e));
    const long double rho = 1.0L - e * c;
    // x points to the perihelion, with the Sun at the origin. For M = 0, a = 2.2 and e = 0.5 this
    // gives x = 1.1, y = 0, vx = 0 and vy = 1.732 k.
    return {a * (c - e), a * w * s, -k * s / rho, k * w * c / rho};
}

// The parallax correction after the sidereal time theta (degrees) is known.
struct Topo {
    long double Rekt, Dekl, Distanz;
};

inline Topo parallaxe(long double theta, long double Breite, long double Rekt, long double Dekl,
                      long double Distanz) {
    // Geocentric instead of geographic latitude: 45 degrees becomes 44.8076. rho is the distance
    // from the Earth's centre in equatorial radii, 1 at the equator and 0.99666 at the poles.
    const long double phi = Breite - 0.1924L * sind(2 * Breite);
    const long double rho = 0.99833L + 0.00167L * cosd(2 * Breite);
    // Parallax in degrees: 8.794 arcseconds at distance 1, about 0.049 degrees at 0.05.
    const long double par = 0.0024427777777777778L / Distanz;
    long double H = theta - Rekt;
    if (H < 0) {
        H = H + 360.0L;
    }
    const long double gamma = std::atan((sind(phi) / cosd(phi)) / cosd(H)) / kGradZuRad;
    Topo t{};
    t.Rekt = Rekt - rho * cosd(phi) * par * sind(H) / cosd(Dekl);
    // At the equator gamma goes to 0 and the general formula would divide by its sine. The other
    // branch is its limit, since sin(phi) / sin(gamma) tends to cos(H).
    if (std::fabs(phi) > 0.00001L) {
        t.Dekl = Dekl - rho * sind(phi) * par * sind(gamma - Dekl) / sind(gamma);
    } else {
        t.Dekl = Dekl - rho * par * sind(-Dekl) * cosd(H);
    }
    // The object's height above the equatorial plane less the observer's, divided by the sine of
    // the new declination. The Earth's radius and the astronomical unit are both in kilometres.
    t.Distanz =
        (Distanz * sind(Dekl) - (rho * 6378.14L / 149597870.691L) * sind(phi)) / sind(t.Dekl);
    return t;
}

inline Matrix33 PRECMAT(long double T1, long double T2) {
    const long double dT = T2 - T1;
    // Pi and pi differ only in case: Pi is the longitude of the line where the two ecliptics
    // cross, pi the angle between them. Both are in degrees, as is p, the precession in longitude;
    // from T1 = 0 over one century p is 1.39728.
    const long double Pi = 174.876383889L + ((3289.4789L + 0.60622L * T1) * T1 +
                                             (-869.8089L - 0.50491L * T1 + 0.03536L * dT) * dT) /
                                                3600.0L;
    const long double pi = (47.0029L - (0.06603L - 0.000598L * T1) * T1 +
                            (-0.03302L + 0.000598L * T1 + 0.00006L * dT) * dT) *
                           dT / 3600.0L;
    const long double p = (5029.0966L + (2.22226L - 0.000042L * T1) * T1 +
                           (1.11113L - 0.000042L * T1 - 0.000006L * dT) * dT) *
                          dT / 3600.0L;
    const long double c1 = cosd(Pi + p), s1 = sind(Pi + p), c2 = cosd(pi), s2 = sind(pi),
                      c3 = cosd(Pi), s3 = sind(Pi);
    Matrix33 a;
    // The product of three rotations, by Pi, pi and -(Pi + p). For equal epochs pi and p are 0 and
    // the matrix becomes the identity.
    a[0] = {c1 * c3 + s1 * c2 * s3, c1 * s3 - s1 * c2 * c3, -s1 * s2};
    a[1] = {s1 * c3 - c1 * c2 * s3, s1 * s3 + c1 * c2 * c3, c1 * s2};
    a[2] = {s2 * s3, -s2 * c3, c2};
    return a;
}

} // namespace vantiro::astro::direkt
