// Directions between the mean equator and equinox of J2000 and the true ones of a date:
// precession and nutation against independent figures.

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"
#include "astro/TIMLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantiro::astro {
namespace {

using test::zahl;

long double hms(long double h, long double m, long double s) {
    return h + m / 60 + s / 3600;
}

long double dms(long double d, long double m, long double s) {
    const long double b = std::fabs(d) + m / 60 + s / 3600;
    return std::signbit(d) ? -b : b;
}

// Angle between two directions, arcseconds.
long double abstandBogensekunden(const RektDekl& a, const RektDekl& b) {
    const Vektor3 u = POLTOCAR(1, a.Dekl, a.Rekt * 15);
    const Vektor3 v = POLTOCAR(1, b.Dekl, b.Rekt * 15);
    const Vektor3 d{u.x - v.x, u.y - v.y, u.z - v.z};
    const long double sehne = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2 * std::asin(sehne / 2) / kGradZuRad * 3600;
}

::testing::AssertionResult nah(const std::string& fall, const RektDekl& wanted, const RektDekl& got,
                               long double tolBogensekunden) {
    const long double e = abstandBogensekunden(wanted, got);
    if (e <= tolBogensekunden) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << fall << ": wanted " << zahl(wanted.Rekt) << " h " << zahl(wanted.Dekl) << " deg, got "
           << zahl(got.Rekt) << " h " << zahl(got.Dekl) << " deg, off by " << zahl(e)
           << "\" (tolerance " << zahl(tolBogensekunden) << "\")";
}

struct Fall {
    const char* name;
    RektDekl j2000;
    long double T; // Julian centuries since J2000
    RektDekl datum;
};

// Reference figures:
// - theta Persei: J. Meeus, Astronomical Algorithms (2nd ed., 1998), examples 21.b and 23.a,
//   2028 Nov 13.19 TD (T = 0.288670500). The J2000 place carries the example's proper motion to
//   that date (2h44m12.975s, +49d13'39.90"); the place of date is the example's mean place
//   2h46m11.331s +49d20'54.54" with its nutation (+15.843" in RA, +6.218" in Dec) and without
//   its aberration.
// - The others: ERFA 2.0 (SOFA's IAU 1976/1980 precession-nutation matrix, eraPnm80, Debian's
//   python3-erfa), run once by hand at the universal time given plus 69.2 s (TT).
// The panel keeps the four largest nutation terms only: within 0.5" of the whole series.
const Fall kFaelle[] = {
    {"theta Persei (Meeus 21.b/23.a)",
     {hms(2, 44, 12.975L), dms(49, 13, 39.90L)},
     0.288670500L,
     {hms(2, 46, 11.331L) + 15.843L / 15 / 3600, dms(49, 20, 54.54L + 6.218L)}},
    {"Vega, 2027-01-04 0h UT",
     {hms(18, 36, 56.33635L), dms(38, 47, 1.2802L)},
     0.270075290897L,
     {18.6308711806L, 38.8064667486L}},
    {"Polaris, 2027-06-01 12h UT",
     {hms(2, 31, 49.09L), dms(89, 15, 50.8L)},
     0.274140999316L,
     {3.1321949201L, 89.3790602701L}},
    {"Sirius, 2030-01-01 0h UT",
     {hms(6, 45, 8.917L), dms(-16, 42, 58.02L)},
     0.3L,
     {6.7750832606L, -16.7500421993L}},
    {"23:59:59 on the equator, 2026-03-20 6h UT",
     {hms(23, 59, 59), 0},
     0.262142368241L,
     {0.0222210145L, 0.1466461022L}},
    {"near the south pole, 2027-01-04 0h UT",
     {12, -89.99L},
     0.270075290897L,
     {0.0611219224L, -89.8584443660L}},
};

TEST(Aequinoktium, J2000ZuDatumGegenUnabhaengigeWerte) {
    for (const auto& f : kFaelle) {
        EXPECT_TRUE(
            nah(std::string(f.name) + " J2000 -> date", f.datum, J2000ZUDATUM(f.j2000, f.T), 0.6L));
        EXPECT_TRUE(
            nah(std::string(f.name) + " date -> J2000", f.j2000, DATUMZUJ2000(f.datum, f.T), 0.6L));
    }
}

TEST(Aequinoktium, HinUndZurueckIstDieselbeRichtung) {
    for (const auto& f : kFaelle) {
        const RektDekl zurueck = DATUMZUJ2000(J2000ZUDATUM(f.j2000, f.T), f.T);
        EXPECT_TRUE(nah(std::string(f.name) + " round trip", f.j2000, zurueck, 1e-9L));
    }
}

TEST(Aequinoktium, RektaszensionBleibtIn0Bis24Stunden) {
    const RektDekl faelle[] = {{0, 0}, {23.9999999L, -0.001L}, {0.00001L, 45}, {12, 89.9999L}};
    for (const auto& f : faelle) {
        for (const long double T : {-0.5L, 0.0L, 0.27L, 1.0L}) {
            for (const RektDekl r : {J2000ZUDATUM(f, T), DATUMZUJ2000(f, T)}) {
                EXPECT_GE(r.Rekt, 0.0L) << zahl(f.Rekt) << " at T " << zahl(T);
                EXPECT_LT(r.Rekt, 24.0L) << zahl(f.Rekt) << " at T " << zahl(T);
            }
        }
    }
}

TEST(Aequinoktium, NutationGegenMeeus) {
    // Meeus example 22.a, 1987 April 10 0h TD (T = -0.127296372348): delta psi -3.788",
    // delta epsilon +9.443" from the whole series; the main terms are within 0.5".
    const Nutation n = NUTATION(-0.127296372348L);
    EXPECT_TRUE(test::nahe("delta psi", -3.788L, n.LaengeBogensekunden, 0.5L));
    EXPECT_TRUE(test::nahe("delta epsilon", 9.443L, n.SchiefeBogensekunden, 0.5L));
    EXPECT_TRUE(test::nahe("mean obliquity (Meeus 22.a: 23d26'27.407\")", dms(23, 26, 27.407L),
                           SCHIEFEGRAD(-0.127296372348L), 0.001L / 3600));
}

TEST(Aequinoktium, UnixzeitInJahrhunderten) {
    struct F {
        std::int64_t mikrosekunden;
        long double T;
    } const faelle[] = {
        {946728000LL * 1000000, 0},                // 2000-01-01 12:00 UTC
        {0, -(51544.5L - 40587) / 36525},          // 1970-01-01 0h
        {1799020800LL * 1000000, 0.270075290897L}, // 2027-01-04 0h
    };
    for (const auto& f : faelle) {
        EXPECT_TRUE(test::nahe("T of " + std::to_string(f.mikrosekunden), f.T,
                               JahrhunderteAusUnixMikrosekunden(f.mikrosekunden), 1e-12L));
    }
}

} // namespace
} // namespace vantiro::astro
