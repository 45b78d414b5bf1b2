// Positions of real bodies against an independent ephemeris, the time of the PC clock with
// daylight saving, and records that describe no orbit.
//
// Reference figures: PyEphem 4.1.4 (Debian package python3-ephem), run once by hand with the
// same elements. Its geocentric astrometric J2000 place (own two-body orbit, VSOP87 Earth,
// light time) was made topocentric by taking off the observer's WGS84 position at ephem's
// sidereal time; the magnitude is H + 5 log10(distance) + 2.5 n log10(r) with ephem's
// distances. ephem moves the bodies in TT (UT + delta T) while the panel takes its clock time
// as the time of the orbits, so ephem was run delta T (56 to 69 s) before the UT given here;
// without that shift 1I/Oumuamua, 0.16 AU away, would differ by 42 arcseconds. Site: 53.6 N, 10 E.
// The elements are the published ones (MPC/JPL) as given below; ephem's orbit-type limits and ours
// differ, which is the point of the comparison.

#include "astro/KometPosition.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace vantiro::astro {
namespace {

using test::nahe;
using test::zahl;

KometElemente perihelForm(long double jahr, long double monat, long double tag, long double q,
                          long double e, long double i, long double knoten, long double omega,
                          long double aequinoktium, long double H, long double n) {
    KometElemente el;
    el.EpocheJahr = jahr;
    el.EpocheMonat = monat;
    el.EpocheTag = tag;
    el.PerihelDistanz = q;
    el.Exzentrizitaet = e;
    el.Inklination = i;
    el.Knoten = knoten;
    el.Perihelargument = omega;
    el.Aequinoktium = aequinoktium;
    el.AbsHelligkeit = H;
    el.Steigung = n;
    return el;
}

struct RealerKoerper {
    const char* name;
    KometElemente el;
    Beobachtung beob;
    long double rekt, dekl, mag; // reference: hours, degrees, magnitude
};

Beobachtung hamburg(std::int32_t j, std::int32_t m, std::int32_t t, long double stunden,
                    bool sommerzeit) {
    return {j, m, t, stunden, 1.0L, sommerzeit, -10.0L, 53.6L};
}

KometElemente ceres() {
    // MPC, epoch 2020 May 31.0 TT, mean-anomaly form.
    KometElemente el;
    el.EpocheJahr = 2020;
    el.EpocheMonat = 5;
    el.EpocheTag = 31.0L;
    el.HalbeAchse = 2.7691652L;
    el.Exzentrizitaet = 0.0760091L;
    el.Inklination = 10.59407L;
    el.Knoten = 80.30553L;
    el.Perihelargument = 73.59764L;
    el.MittlereAnomalie = 77.37209L;
    el.Aequinoktium = 2000;
    el.AbsHelligkeit = 3.53L;
    el.Steigung = 2.0L;
    return el;
}

TEST(KometPosition, RealeKoerperWieEineUnabhaengigeEphemeride) {
    const RealerKoerper faelle[] = {
        // 1P/Halley near perihelion (near-parabolic: the universal series).
        {"1P/Halley 1986",
         perihelForm(1986, 2, 9.4589L, 0.587104L, 0.967277L, 162.2422L, 58.8601L, 111.8657L, 2000,
                     5.5L, 4.0L),
         hamburg(1986, 3, 15, 21.0L, false), 19.9769890L, -22.959381L, 4.993L},
        // The same orbit in B1950 elements, 26 years before perihelion (the elliptic solver).
        {"1P/Halley 1960 (B1950)",
         perihelForm(1986, 2, 9.4589L, 0.587104L, 0.967277L, 162.2384L, 58.1440L, 111.8466L, 1950,
                     5.5L, 4.0L),
         hamburg(1960, 6, 1, 22.0L, true), 7.9581447L, 4.764329L, 28.304L},
        {"(1) Ceres", ceres(), hamburg(2020, 7, 1, 23.5L, true), 15.2860855L, -14.663902L, 7.235L},
        // 2P/Encke, perihelion form of an ellipse with e < 0.9.
        {"2P/Encke",
         perihelForm(2023, 10, 22.63L, 0.33942L, 0.84711L, 11.35L, 334.18L, 187.00L, 2000, 14.0L,
                     2.5L),
         hamburg(2023, 9, 1, 4.0L, true), 6.2138884L, 34.117552L, 14.576L},
        {"C/1995 O1 Hale-Bopp",
         perihelForm(1997, 4, 1.1378L, 0.914137L, 0.995068L, 89.4292L, 282.4707L, 130.5887L, 2000,
                     -0.8L, 4.0L),
         hamburg(1997, 3, 15, 20.0L, false), 23.1523218L, 43.386422L, -0.354L},
        {"C/2019 Q4 Borisov",
         perihelForm(2019, 12, 8.55L, 2.00652L, 3.35653L, 44.053L, 308.150L, 209.124L, 2000, 13.0L,
                     2.0L),
         hamburg(2019, 12, 1, 6.0L, false), 11.2661728L, -12.721714L, 16.075L},
        // At 0.16 AU from the Earth: the parallax is almost an arc minute.
        {"1I/Oumuamua",
         perihelForm(2017, 9, 9.48875L, 0.255912L, 1.201134L, 122.7417L, 24.5969L, 241.8105L, 2000,
                     22.1L, 4.0L),
         hamburg(2017, 10, 14, 22.0L, true), 4.4908152L, -1.940335L, 18.605L},
        // Hyperbolic by a hair (e = 1.000019): the universal series.
        {"C/2006 P1 McNaught",
         perihelForm(2007, 1, 12.7973L, 0.170742L, 1.000019L, 77.8366L, 267.4151L, 155.9757L, 2000,
                     5.0L, 4.0L),
         hamburg(2007, 1, 20, 18.0L, false), 20.6223227L, -39.750107L, 0.143L},
    };
    // Under an arcsecond for most bodies, 7 arcseconds for 1I at 0.16 AU (first-order parallax);
    // a slip in the parallax or the light time would show at once.
    const long double toleranz = 10.0L / 3600;
    for (const auto& f : faelle) {
        const auto ort = KometPosition(f.el, f.beob);
        ASSERT_TRUE(ort.has_value()) << f.name;
        const long double dRekt =
            test::winkelDiff(ort->Rekt * 15, f.rekt * 15) * std::cos(f.dekl * 0.0174532925L);
        EXPECT_TRUE(nahe(std::string(f.name) + " ra (deg on the sky)", 0.0L, dRekt, toleranz));
        EXPECT_TRUE(nahe(std::string(f.name) + " dec", f.dekl, ort->Dekl, toleranz));
        EXPECT_TRUE(nahe(std::string(f.name) + " mag", f.mag, ort->Helligkeit, 0.01L));
    }
}

// The comet is computed for the time the PC clock shows: with daylight saving the clock is
// one hour ahead of the zone.
TEST(KometPosition, SommerzeitGehtInDieUniversalzeitEin) {
    const KometElemente el = ceres();
    const auto sommer = KometPosition(el, {2020, 7, 1, 23.5L, 1.0L, true, -10, 53.6L});
    const auto zwei = KometPosition(el, {2020, 7, 1, 23.5L, 2.0L, false, -10, 53.6L});
    const auto ohne = KometPosition(el, {2020, 7, 1, 23.5L, 1.0L, false, -10, 53.6L});
    ASSERT_TRUE(sommer && zwei && ohne);
    EXPECT_EQ(sommer->Rekt, zwei->Rekt);
    EXPECT_EQ(sommer->Dekl, zwei->Dekl);
    EXPECT_EQ(sommer->Helligkeit, zwei->Helligkeit);
    EXPECT_NE(sommer->Rekt, ohne->Rekt);
}

TEST(KometPosition, DieBeidenFormenDerselbenEllipseStimmenUeberein) {
    // Ceres given by its perihelion time: M = 77.37209 degrees at the epoch, mean motion
    // 0.9856076686 / a^1.5 degrees per day, so perihelion was M / n days before.
    const KometElemente m = ceres();
    const long double n = 0.9856076686L / (m.HalbeAchse * std::sqrt(m.HalbeAchse));
    const long double tage = m.MittlereAnomalie / n;
    KometElemente p = m;
    p.MittlereAnomalie = 0;
    p.PerihelDistanz = m.HalbeAchse * (1 - m.Exzentrizitaet);
    p.EpocheTag = 31.0L - tage; // a negative day is still a day count of that month
    const Beobachtung b = hamburg(2020, 7, 1, 23.5L, true);
    const auto a1 = KometPosition(m, b);
    const auto a2 = KometPosition(p, b);
    ASSERT_TRUE(a1 && a2);
    EXPECT_TRUE(nahe("ra", a1->Rekt, a2->Rekt, 1e-8L));
    EXPECT_TRUE(nahe("dec", a1->Dekl, a2->Dekl, 1e-7L));
}

TEST(KometPosition, KeinOrbitKeinePosition) {
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    const KometElemente gut = perihelForm(2023, 10, 22.63L, 0.33942L, 0.84711L, 11.35L, 334.18L,
                                          187.00L, 2000, 14.0L, 2.5L);
    const Beobachtung b = hamburg(2023, 9, 1, 4.0L, true);
    struct Fall {
        const char* name;
        void (*aendern)(KometElemente&, long double, long double);
        bool gueltig;
    } const faelle[] = {
        {"unchanged", [](KometElemente&, long double, long double) {}, true},
        {"e < 0", [](KometElemente& e, long double, long double) { e.Exzentrizitaet = -0.1L; },
         false},
        {"q = 0", [](KometElemente& e, long double, long double) { e.PerihelDistanz = 0; }, false},
        {"q < 0", [](KometElemente& e, long double, long double) { e.PerihelDistanz = -1; }, false},
        {"parabola", [](KometElemente& e, long double, long double) { e.Exzentrizitaet = 1; },
         true},
        {"circle", [](KometElemente& e, long double, long double) { e.Exzentrizitaet = 0; }, true},
        {"a unused in perihelion form",
         [](KometElemente& e, long double, long double) { e.HalbeAchse = -3; }, true},
        {"mean form e = 1",
         [](KometElemente& e, long double, long double) {
             e.MittlereAnomalie = 10;
             e.HalbeAchse = 2;
             e.Exzentrizitaet = 1;
         },
         false},
        {"mean form e > 1",
         [](KometElemente& e, long double, long double) {
             e.MittlereAnomalie = 10;
             e.HalbeAchse = 2;
             e.Exzentrizitaet = 1.3L;
         },
         false},
        {"mean form a = 0",
         [](KometElemente& e, long double, long double) {
             e.MittlereAnomalie = 10;
             e.HalbeAchse = 0;
         },
         false},
        {"mean form a < 0, q unused",
         [](KometElemente& e, long double, long double) {
             e.MittlereAnomalie = 10;
             e.HalbeAchse = -2;
             e.PerihelDistanz = 1;
         },
         false},
        {"mean form, q unused",
         [](KometElemente& e, long double, long double) {
             e.MittlereAnomalie = 10;
             e.HalbeAchse = 2.2L;
             e.PerihelDistanz = -1;
         },
         true},
        {"NaN node", [](KometElemente& e, long double n, long double) { e.Knoten = n; }, false},
        {"NaN epoch day", [](KometElemente& e, long double n, long double) { e.EpocheTag = n; },
         false},
        {"infinite slope", [](KometElemente& e, long double, long double i) { e.Steigung = i; },
         false},
        {"infinite q", [](KometElemente& e, long double, long double i) { e.PerihelDistanz = i; },
         false},
        {"year beyond any calendar",
         [](KometElemente& e, long double, long double) { e.EpocheJahr = 1e15L; }, false},
    };
    for (const auto& f : faelle) {
        KometElemente el = gut;
        f.aendern(el, nan, inf);
        EXPECT_EQ(elementeGueltig(el), f.gueltig) << f.name;
        const auto ort = KometPosition(el, b);
        EXPECT_EQ(ort.has_value(), f.gueltig) << f.name;
        if (ort) {
            EXPECT_TRUE(std::isfinite(ort->Rekt) && std::isfinite(ort->Dekl) &&
                        std::isfinite(ort->Helligkeit))
                << f.name;
        }
    }
}

// A near-parabolic orbit takes the universal series at any time before perihelion. Far before
// it, with a small perihelion distance, the series' terms overflow before they fall: that ends in
// "no position", never in an endless loop (a record the fuzzer found).
TEST(KometPosition, LangVorDemPerihelKeineEndloseReihe) {
    const KometElemente fast =
        perihelForm(1950, 1, 1.0L, 0x1p-16L, 1.0L + 0x1p-36L, 30, 10, 20, 2000, 5.0L, 4.0L);
    EXPECT_FALSE(KometPosition(fast, hamburg(1902, 5, 1, 0.0L, false)));
    // Hale-Bopp a century before its perihelion still has its position.
    const KometElemente halebopp = perihelForm(1997, 4, 1.1373L, 0.914141L, 0.995086L, 89.4298L,
                                               282.4707L, 130.5887L, 2000, -0.8L, 4.0L);
    const auto ort = KometPosition(halebopp, hamburg(1900, 1, 1, 0.0L, false));
    ASSERT_TRUE(ort);
    EXPECT_TRUE(std::isfinite(ort->Rekt) && std::isfinite(ort->Dekl));
}

} // namespace
} // namespace vantiro::astro

namespace vantiro::astro {
namespace {

// A list of bodies shares one instant (vantiro-ephem --all), a tracked body keeps its orbit
// from minute to minute: both give every body the same numbers, to the last bit, as computing
// each position from scratch.
TEST(KometPosition, GeteilterZeitpunktUndGemerkteBahnGebenDieselbenZahlen) {
    const KometElemente koerper[] = {
        ceres(),
        perihelForm(1986, 2, 9.4589L, 0.587104L, 0.967277L, 162.2384L, 58.1440L, 111.8466L, 1950,
                    5.5L, 4.0L),
        perihelForm(2019, 12, 8.55L, 2.00652L, 3.35653L, 44.053L, 308.150L, 209.124L, 2000, 13.0L,
                    2.0L),
        perihelForm(2007, 1, 12.7973L, 0.170742L, 1.000019L, 77.8366L, 267.4151L, 155.9757L, 2000,
                    5.0L, 4.0L),
    };
    const Beobachtung zeiten[] = {hamburg(2007, 1, 20, 18.0L, false),
                                  hamburg(2019, 12, 1, 6.0L, true),
                                  {2020, 7, 1, 23.5L, -5.0L, false, 75.0L, -33.9L},
                                  {1960, 6, 1, 0.0L, 0.0L, false, 0.0L, 0.0L}};
    std::optional<KometBahn> bahnen[std::size(koerper)];
    for (std::size_t k = 0; k < std::size(koerper); ++k) {
        bahnen[k] = kometBahn(koerper[k]);
        ASSERT_TRUE(bahnen[k]);
    }
    for (const Beobachtung& b : zeiten) {
        const Zeitpunkt zp = zeitpunkt(b);
        for (std::size_t k = 0; k < std::size(koerper); ++k) {
            const auto einzeln = KometPosition(koerper[k], b);
            const auto geteilt = KometPosition(*bahnen[k], zp);
            ASSERT_EQ(einzeln.has_value(), geteilt.has_value()) << k;
            if (einzeln) {
                EXPECT_EQ(einzeln->Rekt, geteilt->Rekt) << k << " " << b.Jahr;
                EXPECT_EQ(einzeln->Dekl, geteilt->Dekl) << k << " " << b.Jahr;
                EXPECT_EQ(einzeln->Helligkeit, geteilt->Helligkeit) << k << " " << b.Jahr;
            }
        }
    }
    KometElemente kaputt = ceres();
    kaputt.Exzentrizitaet = 1.2L; // a mean anomaly needs an ellipse
    EXPECT_FALSE(kometBahn(kaputt));
}

} // namespace
} // namespace vantiro::astro
