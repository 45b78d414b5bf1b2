// Sun and Moon. Reference figures: the worked examples of the theories' documentation
// (checked independently); the sweeps pin the ranges and the agreement of the two Sun
// theories with each other.

#include "astro/MOOLIB.h"
#include "astro/SUNLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantiro::astro {
namespace {

using test::nahe;
using test::zahl;

TEST(Sunlib, Beispiele) {
    const RektDekl s = SUNRADEC(0.0L);
    EXPECT_TRUE(nahe("SUNRADEC(0) RA", 18.753L, s.Rekt, 0.0005L));
    EXPECT_TRUE(nahe("SUNRADEC(0) Dec", -23.033L, s.Dekl, 0.0005L));

    const SonnenOrt o = SUNSERIES(0.0L);
    EXPECT_TRUE(nahe("SUNSERIES(0) L", 280.3775L, o.L, 0.00005L));
    EXPECT_TRUE(nahe("SUNSERIES(0) B", 0.00021L, o.B, 0.000005L));
    EXPECT_TRUE(nahe("SUNSERIES(0) R", 0.983327L, o.R, 0.0000005L));
    EXPECT_TRUE(nahe("SUNSERIES(-0.1) L", 280.3061L, SUNSERIES(-0.1L).L, 0.00005L));
}

// Over two centuries the short formula follows the series to its own accuracy, and both stay
// in their ranges. A wrong row of the series table would show here as a drift of the distance
// or a periodic error.
TEST(Sunlib, KurzformelUndReiheStimmenUeberein) {
    for (int i = 0; i <= 2000; ++i) {
        const long double T = -1.0L + i * 0.001L + 0.00003L * (i % 7);
        const RektDekl k = SUNRADEC(T);
        const SonnenOrt o = SUNSERIES(T);
        ASSERT_GE(k.Rekt, 0.0L) << zahl(T);
        ASSERT_LT(k.Rekt, 24.0L) << zahl(T);
        ASSERT_GE(o.L, 0.0L) << zahl(T);
        ASSERT_LT(o.L, 360.0L) << zahl(T);
        ASSERT_TRUE(nahe("R at T=" + zahl(T), 1.0L, o.R, 0.0175L));
        ASSERT_TRUE(nahe("B at T=" + zahl(T), 0.0L, o.B, 0.0004L));
        // Series longitude turned to the equator with the rounded obliquity of the short formula.
        const long double l = o.L * 0.0174532925199433L;
        long double ra = std::atan2(0.91748L * std::sin(l), std::cos(l)) / 0.0174532925199433L / 15;
        if (ra < 0) {
            ra += 24;
        }
        const long double dec = std::asin(0.39778L * std::sin(l)) / 0.0174532925199433L;
        ASSERT_TRUE(
            nahe("RA at T=" + zahl(T), 0.0L, test::winkelDiff(ra * 15, k.Rekt * 15), 0.02L));
        ASSERT_TRUE(nahe("Dec at T=" + zahl(T), dec, k.Dekl, 0.01L));
    }
}

TEST(Moolib, Beispiele) {
    struct Fall {
        long double T, rekt, dekl;
    } const faelle[] = {
        {0.0L, 14.8300L, -10.904L},
        {0.1L, 6.9619L, 23.508L},
    };
    for (const auto& f : faelle) {
        const RektDekl m = MOONRADEC(f.T);
        EXPECT_TRUE(nahe("MOONRADEC RA T=" + zahl(f.T), f.rekt, m.Rekt, 0.00005L));
        EXPECT_TRUE(nahe("MOONRADEC Dec T=" + zahl(f.T), f.dekl, m.Dekl, 0.0005L));
    }
}

TEST(Moolib, BereichUeberEinenMonat) {
    long double minDekl = 90, maxDekl = -90;
    for (int i = 0; i < 3000; ++i) {
        const long double T = 0.05L + i * 1e-6L; // about 110 days in steps of 53 minutes
        const RektDekl m = MOONRADEC(T);
        ASSERT_GE(m.Rekt, 0.0L) << zahl(T);
        ASSERT_LT(m.Rekt, 24.0L) << zahl(T);
        minDekl = std::fmin(minDekl, m.Dekl);
        maxDekl = std::fmax(maxDekl, m.Dekl);
    }
    // In 2005 the Moon's declination swings to about +-28.5 degrees (major lunar standstill
    // 2006).
    EXPECT_TRUE(nahe("max declination", 28.5L, maxDekl, 1.0L));
    EXPECT_TRUE(nahe("min declination", -28.5L, minDekl, 1.0L));
}

} // namespace
} // namespace vantiro::astro
