// The fast routines against the same formulas evaluated plainly (DirekteFormeln.h): the table
// sine, the addition theorem, the rounding without the control word and the reordered sums
// may change the last bits only. Times T from 1900 to 2100.

#include "astro/KEPLIB.h"
#include "astro/KometPosition.h"
#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"

#include "DirekteFormeln.h"
#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vantiro::astro {
namespace {

using test::nahe;
using test::zahl;

// 1e-16 relative (the largest differences seen are about 3e-17), and absolute below magnitude 1
// (declinations and latitudes pass through 0).
constexpr long double kRelativ = 1e-16L;

::testing::AssertionResult wieDirekt(const std::string& fall, long double direkt,
                                     long double schnell) {
    // A result of 250 may differ by 2.5e-14, one of 0.001 still by 1e-16. A purely relative bound
    // would shrink to nothing where a value crosses zero.
    return nahe(fall, direkt, schnell, kRelativ * std::fmax(1.0L, std::fabs(direkt)));
}

// Right ascensions in hours, compared across the 0/24 h seam.
::testing::AssertionResult wieDirektStunden(const std::string& fall, long double direkt,
                                            long double schnell) {
    // The difference itself is the tested value, so the expected one is 0. The factor 15 turns
    // hours into degrees for winkelDiff and the division turns the result back; the bound is a
    // fixed 2.4e-15 h.
    return nahe(fall, 0.0L, test::winkelDiff(15.0L * schnell, 15.0L * direkt) / 15.0L,
                kRelativ * 24.0L);
}

// T from -1 to +1 with an irregular offset, so that the arguments do not repeat.
long double jahrhunderte(int i) {
    // For i from 0 to 2000 the offset stays at or below 0.00037, so T ends at about 1.0003. For
    // example, i = 10 gives -0.98963.
    return -1.0L + i * 0.001L + 0.000037L * (i % 11);
}

TEST(SchnellGegenDirekt, FracpartUndIntpartGleichBisAufsBit) {
    // Covers signed zeros, halves, the last value below 1 and 2^61 + 0.5, which a 64-bit mantissa
    // still holds exactly. 1e30 has no fraction and exceeds a 64-bit integer, so a shortcut
    // through such an integer would show up here.
    const long double faelle[] = {
        0.0L,         -0.0L,           0.25L,      -0.25L,       0.5L,           -0.5L,
        1.5L,         -1.5L,           2.5L,       -2.7L,        0x1p-70L,       -0x1p-70L,
        1 - 0x1p-64L, -(1 - 0x1p-64L), 12345.678L, -98765.4321L, 0x1p61L + 0.5L, -0x1p61L - 0.5L,
        0x1p62L,      1e30L,           -1e30L};
    for (long double x : faelle) {
        EXPECT_EQ(direkt::FRACPART(x), FRACPART(x)) << zahl(x);
        // 0.0 and -0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(direkt::FRACPART(x)), std::signbit(FRACPART(x))) << zahl(x);
        EXPECT_EQ(std::truncl(x), INTPART(x)) << zahl(x);
        EXPECT_EQ(std::signbit(std::truncl(x)), std::signbit(INTPART(x))) << zahl(x);
    }
    for (int i = -20000; i <= 20000; ++i) {
        // The second term fills the low bits of the mantissa; x runs from about -274 to 274.
        const long double x = i * 0.0137L + i * 1e-17L;
        ASSERT_EQ(direkt::FRACPART(x), FRACPART(x)) << zahl(x);
        ASSERT_EQ(std::truncl(x), INTPART(x)) << zahl(x);
    }
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    // NaN is unequal even to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(FRACPART(nan)));
    EXPECT_TRUE(std::isnan(INTPART(nan)));
}

TEST(SchnellGegenDirekt, DattomjdGleichBisAufsBit) {
    // The years reach both calendar branches of the reference. Months -1, 0, 13 and 14 are not
    // real months; what counts is that both routines treat them alike.
    for (std::int32_t jahr = -4800; jahr <= 3000; jahr += 7) {
        for (std::int32_t monat = -1; monat <= 14; ++monat) {
            for (std::int32_t tag : {1, 4, 5, 15, 28, 31}) {
                ASSERT_EQ(direkt::DATTOMJD(tag, monat, jahr, 13.25L),
                          DATTOMJD(tag, monat, jahr, 13.25L))
                    << tag << "." << monat << "." << jahr;
            }
        }
    }
}

TEST(SchnellGegenDirekt, Sidtime) {
    for (int i = 0; i <= 2000; ++i) {
        // 51544.5 is the modified Julian date of J2000 and 36525 the days in a Julian century, so
        // T = -1 becomes 15019.5.
        const long double mjd = 51544.5L + 36525.0L * jahrhunderte(i);
        for (long double laenge : {-180.0L, -10.0L, 0.0L, 77.7L}) {
            const std::string fall = "SIDTIME(" + zahl(mjd) + ", " + zahl(laenge) + ")";
            ASSERT_TRUE(wieDirektStunden(fall, direkt::SIDTIME(mjd, laenge), SIDTIME(mjd, laenge)));
        }
    }
}

TEST(SchnellGegenDirekt, ArctanWieDieBibliothek) {
    const long double ulp1 = 0x1p-63L; // one unit in the last place of 1
    const long double faelle[] = {0.0L,       -0.0L,
                                  1e-30L,     0.015625L,
                                  0.0234375L, 0.5L,
                                  1.0L,       -1.0L,
                                  1.0000001L, 2.0L,
                                  64.0L,      1e30L,
                                  -1e30L,     std::numeric_limits<long double>::infinity()};
    for (long double x : faelle) {
        const long double a = std::atan(x);
        // Two units in the last place, scaled by the result. The lower limit inside fmax keeps the
        // bound above zero for x = 0.
        EXPECT_TRUE(
            nahe("arctan " + zahl(x), a, arctan(x), 2 * ulp1 * std::fmax(std::fabs(a), 0x1p-63L)));
    }
    EXPECT_TRUE(std::signbit(arctan(-0.0L)));
    EXPECT_TRUE(std::isnan(arctan(std::numeric_limits<long double>::quiet_NaN())));
    // The repeated addition gathers rounding errors, but these only move the sample points: both
    // functions get the same x.
    for (long double x = -40.0L; x <= 40.0L; x += 0.000913L) {
        const long double a = std::atan(x);
        ASSERT_TRUE(nahe("arctan " + zahl(x), a, arctan(x), 2 * ulp1 * std::fabs(a)));
    }
}

TEST(SchnellGegenDirekt, SonneUndMond) {
    for (int i = 0; i <= 2000; ++i) {
        const long double T = jahrhunderte(i);
        const std::string t = " T=" + zahl(T);
        const RektDekl s = SUNRADEC(T);
        const direkt::Richtung sd = direkt::SUNRADEC(T);
        ASSERT_TRUE(wieDirektStunden("SUNRADEC RA" + t, sd.Rekt, s.Rekt));
        ASSERT_TRUE(wieDirekt("SUNRADEC Dec" + t, sd.Dekl, s.Dekl));
        const RektDekl m = MOONRADEC(T);
        const direkt::Richtung md = direkt::MOONRADEC(T);
        ASSERT_TRUE(wieDirektStunden("MOONRADEC RA" + t, md.Rekt, m.Rekt));
        ASSERT_TRUE(wieDirekt("MOONRADEC Dec" + t, md.Dekl, m.Dekl));
        const SonnenOrt o = SUNSERIES(T);
        const direkt::SonnenOrt od = direkt::SUNSERIES(T);
        // L is an angle in degrees and may lie on either side of the 0/360 seam, so it is compared
        // on the circle. B and R do not wrap and are compared directly.
        ASSERT_TRUE(nahe("SUNSERIES L" + t, 0.0L, test::winkelDiff(o.L, od.L), kRelativ * 360.0L));
        ASSERT_TRUE(wieDirekt("SUNSERIES B" + t, od.B, o.B));
        ASSERT_TRUE(wieDirekt("SUNSERIES R" + t, od.R, o.R));
    }
}

TEST(SchnellGegenDirekt, PrecmatFuerDieSonne) {
    for (int i = 0; i <= 2000; i += 5) {
        const long double T = jahrhunderte(i);
        // The target epoch 0 is J2000, so the interval inside the reference is -T.
        const Matrix33 a = PRECMAT(T, 0.0L);
        const Matrix33 d = direkt::PRECMAT(T, 0.0L);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // The elements of a rotation matrix do not exceed 1 in size, so the bound is in
                // effect 1e-16 absolute.
                ASSERT_TRUE(wieDirekt("PRECMAT T=" + zahl(T), d[r][c], a[r][c])) << r << c;
            }
        }
    }
}

TEST(SchnellGegenDirekt, EllipsenUeberAlleAnomalien) {
    // 0.79 and 0.8 lie on either side of the point where the reference switches its start value
    // for the iteration.
    for (long double e : {0.0L, 0.1L, 0.5L, 0.79L, 0.8L, 0.847L, 0.97L, 0.99L}) {
        // Negative anomalies and those beyond one turn test the reduction to a single revolution
        // as well.
        for (long double M = -359.0L; M <= 720.0L; M += 1.37L) {
            const std::string fall = "M=" + zahl(M) + " e=" + zahl(e);
            ASSERT_TRUE(wieDirekt("ECCANOM " + fall, direkt::ECCANOM(M, e), ECCANOM(M, e)));
            const Bahnebene b = ELLPOS(M, 2.2L, e);
            const direkt::Bahnpunkt d = direkt::ELLPOS(M, 2.2L, e);
            ASSERT_TRUE(wieDirekt("ELLPOS x " + fall, d.x, b.x));
            ASSERT_TRUE(wieDirekt("ELLPOS y " + fall, d.y, b.y));
            ASSERT_TRUE(wieDirekt("ELLPOS vx " + fall, d.vx, b.vx));
            ASSERT_TRUE(wieDirekt("ELLPOS vy " + fall, d.vy, b.vy));
        }
    }
}

// The declination correction without the arc tangent, over sites from the south pole to the
// north pole (the equator by its own formula) and all hour angles.
TEST(SchnellGegenDirekt, TopozentrischeKorrektur) {
    // -0.000001 and 0 fall within the reference's threshold of 0.00001 degrees and take its
    // equator formula; the other latitudes take the general one.
    for (long double breite : {-89.0L, -53.6L, -0.000001L, 0.0L, 0.5L, 23.4L, 53.6L, 89.9L}) {
        for (int i = 0; i < 400; ++i) {
            const long double stunden = 0.37L + i * 0.061L;
            const long double rekt = std::fmod(i * 37.1L, 360.0L);
            // The declination stays between -80 and 80 degrees, because the right ascension
            // correction divides by its cosine.
            const long double dekl = -80.0L + std::fmod(i * 13.7L, 160.0L);
            const long double distanz = 0.05L + i * 0.01L;
            const Topozentrisch t = TopozentrischKorrigieren(2024, 3, 9, stunden, 1.0L, breite,
                                                             -10.0L, rekt, dekl, distanz);
            // The sidereal time comes from the tested module itself, so a difference here points
            // to the parallax step alone. The factor 15 turns hours into degrees.
            const long double theta = 15.0L * OrtsSternzeit(2024, 3, 9, stunden, 1.0L, -10.0L);
            const direkt::Topo d = direkt::parallaxe(theta, breite, rekt, dekl, distanz);
            const std::string fall = "Breite " + zahl(breite) + " i=" + std::to_string(i);
            ASSERT_TRUE(wieDirekt("RA " + fall, d.Rekt, t.Rekt));
            ASSERT_TRUE(wieDirekt("Dec " + fall, d.Dekl, t.Dekl));
            // The reference gets the distance by dividing by the sine of the corrected
            // declination, which loses its accuracy close to 0.
            if (std::fabs(dekl) > 1.0L) { // away from the equator's fallback distance
                ASSERT_TRUE(wieDirekt("Distanz " + fall, d.Distanz, t.Distanz));
            }
        }
    }
}

} // namespace
} // namespace vantiro::astro
