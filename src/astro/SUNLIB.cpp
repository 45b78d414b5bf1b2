#include "astro/SUNLIB.h"

#include "astro/MATLIB.h"
#include "astro/TIMLIB.h"

#include <array>
#include <cmath>
#include <utility>

namespace vantiro::astro {

namespace {

// The full circle of this theory; it differs from 2 pi on purpose.
constexpr long double kPi2 = 6.283185307L;

// Cosine and sine of the sum of two angles (addition theorem).
inline SinCos ADD(SinCos a, SinCos b) {
    return summe(a, b);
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

// A coefficient in hundredths: a whole number, which the x87 loads as a short constant (an
// 80-bit constant costs several times as much) and multiplies exactly. The planets' sums are
// taken in hundredths and scaled back once.
constexpr long long hundertstel(long double x) {
    return static_cast<long long>(x * 100.0L + (x < 0 ? -0.5L : 0.5L));
}

// True when every coefficient is the long double nearest to its hundredths over 100, so that the
// scaled sums hold the same constants.
template <std::size_t N> constexpr bool inHundertsteln(const std::array<Term, N>& terme) {
    for (const Term& t : terme) {
        for (long double x : {t.Lc, t.Ls, t.Rc, t.Rs, t.Bc, t.Bs}) {
            if (static_cast<long double>(hundertstel(x)) / 100.0L != x) {
                return false;
            }
        }
    }
    return true;
}
static_assert(inHundertsteln(kVenus) && inHundertsteln(kMars) && inHundertsteln(kJupiter) &&
              inHundertsteln(kSaturn));

// kc * u + ks * v with the coefficients in hundredths, leaving out zero coefficients; one
// addition per row on each sum's chain. Whole-number template arguments, so that every compiler
// takes them (floating-point ones are not yet everywhere).
template <long long kc, long long ks> inline long double paar(SinCos uv) {
    constexpr long double c = static_cast<long double>(kc);
    constexpr long double s = static_cast<long double>(ks);
    if constexpr (kc != 0 && ks != 0) {
        return c * uv.c + s * uv.s;
    } else if constexpr (kc != 0) {
        return c * uv.c;
    } else {
        return s * uv.s;
    }
}

// One row: its cosine and sine (u, v), and its contributions to the three sums (in hundredths).
// The row is a compile-time constant, so a zero coefficient costs nothing (adding 0 * u would
// leave the sum unchanged) and a zero multiple needs no addition theorem.
template <const auto& terme, std::size_t i>
inline void zeile(const std::array<SinCos, 8>& erde, const std::array<SinCos, 9>& planet,
                  long double T, SinCos& uv, Summen& s) {
    constexpr Term row = terme[i];
    if constexpr (row.t != 0) {
        uv = {uv.s * T, uv.c * T};
    } else if constexpr (row.q == 0) {
        uv = erde[row.p];
    } else if constexpr (row.p == 0) {
        uv = planet[-row.q];
    } else {
        uv = ADD(erde[row.p], planet[-row.q]);
    }
    constexpr long long Lc = hundertstel(row.Lc), Ls = hundertstel(row.Ls);
    constexpr long long Rc = hundertstel(row.Rc), Rs = hundertstel(row.Rs);
    constexpr long long Bc = hundertstel(row.Bc), Bs = hundertstel(row.Bs);
    if constexpr (Lc != 0 || Ls != 0) {
        s.DL = s.DL + paar<Lc, Ls>(uv);
    }
    if constexpr (Rc != 0 || Rs != 0) {
        s.DR = s.DR + paar<Rc, Rs>(uv);
    }
    if constexpr (Bc != 0 || Bs != 0) {
        s.DB = s.DB + paar<Bc, Bs>(uv);
    }
    // The three sums pass through the top of the x87 stack after each row. That changes no
    // value, but keeps the compiler from working out the cosines and sines of all rows first
    // and parking them in 80-bit memory, whose loads and stores cost more than the arithmetic
    // (an eighth off the series).
#if defined(__i386__) || defined(__x86_64__)
    __asm__("" : "+t"(s.DL));
    __asm__("" : "+t"(s.DR));
    __asm__("" : "+t"(s.DB));
#endif
}

template <const auto& terme, std::size_t... i>
inline void zeilen(const std::array<SinCos, 8>& erde, const std::array<SinCos, 9>& planet,
                   long double T, Summen& s, std::index_sequence<i...>) {
    SinCos uv{0.0L, 0.0L};
    (zeile<terme, i>(erde, planet, T, uv, s), ...);
}

// Adds one planet's rows, unrolled. `erde` holds cos/sin k*M3 for k = 0..7; the planet table
// holds cos/sin j*Mp for j = 0..-tiefe, built from Mp by the addition theorem.
template <const auto& terme>
void planetSumme(long double Mp, int tiefe, const std::array<SinCos, 8>& erde, long double T,
                 Summen& s) {
    std::array<SinCos, 9> planet{}; // planet[-j] = cos/sin of j*Mp, j = 0..-8
    planet[0] = {0.0L, 1.0L};
    const SinCos m = sinCos(Mp);
    planet[1] = {-m.s, m.c};
    for (int j = 1; j < tiefe; ++j) {
        planet[j + 1] = ADD(planet[j], planet[1]);
    }
    zeilen<terme>(erde, planet, T, s, std::make_index_sequence<terme.size()>{});
}

inline long double mittel(long double c0, long double c1, long double T) {
    return kPi2 * FRACPART(c0 + c1 * T);
}

} // namespace

RektDekl SUNRADEC(long double T) {
    const long double M = kPi2 * FRACPART(0.993133L + 99.997361L * T);
    const SinCos m = sinCos(M);
    const long double sin2M = 2.0L * m.s * m.c;
    const long double L =
        kPi2 * FRACPART(M / kPi2 + 0.7859453L +
                        (6893.0L * m.s + 72.0L * sin2M + 6191.2L * T) / 1296000.0L);
    const SinCos l = sinCos(L);
    const long double sinL = l.s;
    const long double z = 0.39778L * sinL;
    const long double rho = std::sqrt(1.0L - z * z);
    RektDekl r;
    r.Dekl = (360.0L / kPi2) * arctan(z / rho);
    // The arc tangent of the half angle gives half the right ascension, hence 48 / 2pi.
    r.Rekt = (48.0L / kPi2) * arctan(0.91748L * sinL / (l.c + rho));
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

    std::array<SinCos, 8> erde{};
    erde[0] = {0.0L, 1.0L};
    const SinCos m3 = sinCos(M3);
    erde[1] = m3;
    for (int k = 1; k <= 6; ++k) {
        erde[k + 1] = ADD(erde[k], erde[1]);
    }

    Summen s;
    planetSumme<kVenus>(M2, 6, erde, T, s);
    planetSumme<kMars>(M4, 8, erde, T, s);
    planetSumme<kJupiter>(M5, 4, erde, T, s);
    planetSumme<kSaturn>(M6, 2, erde, T, s);
    s = {s.DL / 100.0L, s.DR / 100.0L, s.DB / 100.0L};

    // The Moon's terms from the sines and cosines of D, A and M3 by the addition theorem.
    const SinCos d = sinCos(D);
    const SinCos a = sinCos(A);
    const SinCos dMinusA = differenz(d, a);
    const SinCos dPlusA = summe(d, a);
    const SinCos dMinusM3 = differenz(d, erde[1]);
    const SinCos dPlusM3 = summe(d, erde[1]);
    s.DL = s.DL + 6.45L * d.s - 0.42L * dMinusA.s + 0.18L * dPlusA.s + 0.17L * dMinusM3.s -
           0.06L * dPlusM3.s;
    s.DR = s.DR + 30.76L * d.c - 3.06L * dMinusA.c + 0.85L * dPlusA.c - 0.58L * dPlusM3.c +
           0.57L * dMinusM3.c;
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
