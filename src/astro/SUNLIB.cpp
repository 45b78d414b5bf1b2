#include "astro/SUNLIB.h"

#include "astro/MATLIB.h"
#include "astro/TIMLIB.h"

#include <array>
#include <cmath>

namespace vantiro::astro {

namespace {

// The full circle of this theory; it differs from 2 pi on purpose.
constexpr long double kPi2 = 6.283185307L;

struct CosSin {
    long double c;
    long double s;
};

// Cosine and sine of the sum of two angles (addition theorem).
inline CosSin ADD(CosSin a, CosSin b) {
    return {a.c * b.c - a.s * b.s, a.s * b.c + a.c * b.s};
}

// p multiplies the Earth's mean anomaly, q the planet's; t > 0 repeats the previous row times T^t.
// L and B terms in arcseconds, R terms in 1e-6 AU.
struct Term {
    int p, q, t;
    long double Lc, Ls, Rc, Rs, Bc, Bs;
};

// Rows in the order they must be summed.
constexpr std::array<Term, 23> kVenus{{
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
}};

constexpr std::array<Term, 13> kMars{{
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
}};

constexpr std::array<Term, 12> kJupiter{{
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
}};

constexpr std::array<Term, 4> kSaturn{{
    {0, -1, 0, 0.00L, 0.32L, 0.01L, 0.00L, 0.00L, 0.00L},
    {1, -1, 0, -0.08L, -0.41L, 0.97L, -0.18L, 0.00L, -0.01L},
    {1, -2, 0, 0.04L, 0.10L, -0.23L, 0.10L, 0.00L, 0.00L},
    {2, -2, 0, 0.04L, 0.10L, -0.35L, 0.13L, 0.00L, 0.00L},
}};

struct Summen {
    long double DL = 0; // arcseconds
    long double DR = 0; // 1e-6 AU
    long double DB = 0; // arcseconds
};

// Adds one planet's rows. `erde` holds cos/sin k*M3 for k = 0..7; the planet table holds
// cos/sin j*Mp for j = 0..-tiefe, built from Mp by the addition theorem.
template <std::size_t N>
void planetSumme(const std::array<Term, N>& terme, long double Mp, int tiefe,
                 const std::array<CosSin, 8>& erde, long double T, Summen& s) {
    std::array<CosSin, 9> planet{}; // planet[-j] = cos/sin of j*Mp, j = 0..-8
    planet[0] = {1.0L, 0.0L};
    const SinCos m = sinCos(Mp);
    planet[1] = {m.c, -m.s};
    for (int j = 1; j < tiefe; ++j) {
        planet[j + 1] = ADD(planet[j], planet[1]);
    }
    CosSin uv{0.0L, 0.0L};
    for (const Term& row : terme) {
        if (row.t == 0) {
            uv = ADD(erde[row.p], planet[-row.q]);
        } else {
            uv = {uv.c * T, uv.s * T};
        }
        s.DL = s.DL + row.Lc * uv.c + row.Ls * uv.s;
        s.DR = s.DR + row.Rc * uv.c + row.Rs * uv.s;
        s.DB = s.DB + row.Bc * uv.c + row.Bs * uv.s;
    }
}

inline long double mittel(long double c0, long double c1, long double T) {
    return kPi2 * FRACPART(c0 + c1 * T);
}

} // namespace

RektDekl SUNRADEC(long double T) {
    const long double M = kPi2 * FRACPART(0.993133L + 99.997361L * T);
    const long double L =
        kPi2 * FRACPART(M / kPi2 + 0.7859453L +
                        (6893.0L * sinR(M) + 72.0L * sinR(2.0L * M) + 6191.2L * T) / 1296000.0L);
    const SinCos l = sinCos(L);
    const long double sinL = l.s;
    const long double z = 0.39778L * sinL;
    const long double rho = std::sqrt(1.0L - z * z);
    RektDekl r;
    r.Dekl = (360.0L / kPi2) * std::atan(z / rho);
    // The arc tangent of the half angle gives half the right ascension, hence 48 / 2pi.
    r.Rekt = (48.0L / kPi2) * std::atan(0.91748L * sinL / (l.c + rho));
    if (r.Rekt < 0) {
        r.Rekt = r.Rekt + 24.0L;
    }
    return r;
}

SonnenOrt SUNSERIES(long double T) {
    const long double M2 = mittel(0.1387306L, 162.5485917L, T);
    const long double M3 = mittel(0.9931266L, 99.9973604L, T);
    const long double M4 = mittel(0.0543250L, 53.1666028L, T);
    const long double M5 = mittel(0.0551750L, 8.4293972L, T);
    const long double M6 = mittel(0.8816500L, 3.3938722L, T);
    const long double D = mittel(0.8274L, 1236.8531L, T);
    const long double A = mittel(0.3749L, 1325.5524L, T);
    const long double U = mittel(0.2591L, 1342.2278L, T);

    std::array<CosSin, 8> erde{};
    erde[0] = {1.0L, 0.0L};
    const SinCos m3 = sinCos(M3);
    erde[1] = {m3.c, m3.s};
    for (int k = 1; k <= 6; ++k) {
        erde[k + 1] = ADD(erde[k], erde[1]);
    }

    Summen s;
    planetSumme(kVenus, M2, 6, erde, T, s);
    planetSumme(kMars, M4, 8, erde, T, s);
    planetSumme(kJupiter, M5, 4, erde, T, s);
    planetSumme(kSaturn, M6, 2, erde, T, s);

    s.DL = s.DL + 6.45L * sinR(D) - 0.42L * sinR(D - A) + 0.18L * sinR(D + A) +
           0.17L * sinR(D - M3) - 0.06L * sinR(D + M3);
    s.DR = s.DR + 30.76L * cosR(D) - 3.06L * cosR(D - A) + 0.85L * cosR(D + A) -
           0.58L * cosR(D + M3) + 0.57L * cosR(D - M3);
    s.DB = s.DB + 0.576L * sinR(U);

    s.DL = s.DL + 6.40L * sinR(kPi2 * (0.6983L + 0.0561L * T)) +
           1.87L * sinR(kPi2 * (0.5764L + 0.4174L * T)) +
           0.27L * sinR(kPi2 * (0.4189L + 0.3306L * T)) +
           0.20L * sinR(kPi2 * (0.3581L + 2.4814L * T));

    SonnenOrt ort;
    ort.L =
        360.0L * FRACPART(0.7859453L + M3 / kPi2 + ((6191.2L + 1.1L * T) * T + s.DL) / 1296000.0L);
    ort.B = s.DB / 3600.0L;
    ort.R = 1.0001398L - 0.0000007L * T + 0.000001L * s.DR;
    return ort;
}

} // namespace vantiro::astro
