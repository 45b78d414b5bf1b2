// Julian date, local sidereal time and the topocentric correction. The correction is checked
// against the exact geometry: the observer's position vector taken off the geocentric one.

#include "astro/KometPosition.h"
#include "astro/MATLIB.h"
#include "astro/TIMLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantiro::astro {
namespace {

using test::nahe;
using test::zahl;

TEST(JulianischesDatum, TabelleUndGueltigkeitsbereich) {
    struct Fall {
        long double j, m, t, h, jd;
    } const faelle[] = {
        {2000, 1, 1, 12, 2451545.0L},
        {1900, 3, 1, 0, 2415079.5L},  // first day of the valid range
        {2100, 2, 28, 0, 2488127.5L}, // last day
        {1996, 12, 31, 12, 2450449.0L},
    };
    for (const auto& f : faelle) {
        EXPECT_TRUE(nahe(zahl(f.t) + "." + zahl(f.m) + "." + zahl(f.j), f.jd,
                         JulianischesDatum(f.j, f.m, f.t, f.h), 0.0L));
    }
    // Inside its range it agrees with the calendar routine day by day.
    for (long double mjd = DATTOMJD(1, 3, 1900, 0); mjd <= DATTOMJD(28, 2, 2100, 0); mjd += 1) {
        const Kalenderdatum d = MJDTODAT(mjd);
        ASSERT_EQ(JulianischesDatum(d.Jahr, d.Monat, d.Tag, 0), mjd + 2400000.5L) << zahl(mjd);
    }
}

TEST(OrtsSternzeit, StimmtMitSidtimeUeberein) {
    for (int i = 0; i < 500; ++i) {
        const std::int32_t jahr = 1950 + i % 100, monat = 1 + i % 12, tag = 1 + i % 28;
        const long double stunden = (i * 0.731L) - 24 * std::floor(i * 0.731L / 24);
        const long double zone = (i % 5) - 2.0L, laenge = -170.0L + (i * 7) % 340;
        const long double s = OrtsSternzeit(jahr, monat, tag, stunden, zone, laenge);
        ASSERT_GE(s, 0.0L);
        ASSERT_LT(s, 24.0L);
        const long double mjdUT = DATTOMJD(tag, monat, jahr, stunden) - zone / 24;
        // The two formulas differ in their constants by well under a second of time.
        const long double d = test::winkelDiff(15 * s, 15 * SIDTIME(mjdUT, laenge)) / 15;
        ASSERT_TRUE(nahe("case " + std::to_string(i), 0.0L, d, 0.0002L));
    }
    // A date far outside the calendar still gives an hour angle at once.
    const long double fern = OrtsSternzeit(2e9L, 1, 1, 0, 0, 0);
    EXPECT_GE(fern, 0.0L);
    EXPECT_LT(fern, 24.0L);
}

struct Geometrie {
    long double rekt, dekl, distanz; // degrees, degrees, AU
};

// The exact topocentric place with the same Earth model (geocentric latitude and radius).
Geometrie exakt(long double theta, long double breite, long double rekt, long double dekl,
                long double distanz) {
    const long double phi = breite - 0.1924L * SIND(2 * breite);
    const long double rho = (0.99833L + 0.00167L * COSD(2 * breite)) * 6378.14L / 149597870.691L;
    const Vektor3 k = POLTOCAR(distanz, dekl, rekt);
    const Vektor3 o = POLTOCAR(rho, phi, theta);
    const Polar p = CARTOPOL(k.x - o.x, k.y - o.y, k.z - o.z);
    return {p.phi, p.theta, p.r};
}

TEST(TopozentrischKorrigieren, StimmtMitDerExaktenGeometrie) {
    const std::int32_t jahr = 2024, monat = 3, tag = 10;
    const long double stunden = 21.5L, zone = 1, laenge = -10;
    const long double theta = 15 * OrtsSternzeit(jahr, monat, tag, stunden, zone, laenge);
    for (long double breite : {53.6L, -33.9L, 0.5L}) {
        for (long double dekl : {-60.0L, -20.0L, 15.0L, 45.0L, 80.0L}) {
            for (long double stundenwinkel : {-75.0L, -10.0L, 30.0L, 120.0L}) {
                const long double rekt = std::fmod(theta - stundenwinkel + 360, 360.0L);
                const long double distanz = 0.05L;
                const Topozentrisch t = TopozentrischKorrigieren(
                    jahr, monat, tag, stunden, zone, breite, laenge, rekt, dekl, distanz);
                const Geometrie g = exakt(theta, breite, rekt, dekl, distanz);
                const std::string fall =
                    "lat " + zahl(breite) + " dec " + zahl(dekl) + " H " + zahl(stundenwinkel);
                // First-order formulas: the error grows with the square of the parallax
                // (0.05 degrees here), so under an arcsecond on the sky.
                const long double raAmHimmel = test::winkelDiff(t.Rekt, g.rekt) * COSD(g.dekl);
                EXPECT_TRUE(nahe(fall + " ra", 0.0L, raAmHimmel, 2e-4L));
                EXPECT_TRUE(nahe(fall + " dec", g.dekl, t.Dekl, 2e-4L));
                EXPECT_TRUE(nahe(fall + " distance", g.distanz, t.Distanz, 3e-7L));
            }
        }
    }
}

TEST(TopozentrischKorrigieren, AmHimmelsaequatorBleibtDieGeozentrischeDistanz) {
    // A body on the equator seen from the equator at its meridian keeps declination 0.
    const long double theta = 15 * OrtsSternzeit(2024, 6, 1, 0, 0, 0);
    const Topozentrisch t = TopozentrischKorrigieren(2024, 6, 1, 0, 0, 0, 0, theta, 0, 0.3L);
    EXPECT_TRUE(nahe("dec", 0.0L, t.Dekl, 1e-12L));
    EXPECT_TRUE(nahe("ra", 0.0L, test::winkelDiff(t.Rekt, theta), 1e-12L));
    EXPECT_EQ(t.Distanz, 0.3L);
    // Just off the equator the distance formula would divide by almost zero.
    const Topozentrisch n = TopozentrischKorrigieren(2024, 6, 1, 0, 0, 53.6L, -10, 0, 1e-5L, 1);
    EXPECT_TRUE(std::isfinite(n.Distanz));
    EXPECT_TRUE(nahe("distance", 1.0L, n.Distanz, 1e-4L));
}

} // namespace
} // namespace vantiro::astro
