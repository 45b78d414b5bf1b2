// Delta T and the step from the MPC's terrestrial time to the universal time of the record.

#include "tools/elements/Zeitskala.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantiro::elements {
namespace {

TEST(Zeitskala, DeltaTNaheDenBeobachtetenWerten) {
    // Observed Delta T on January 1 (IERS / Astronomical Almanac, rounded to 0.1 s). The model
    // runs ahead of the Earth after 2005 by up to about 3 s by 2024.
    const struct {
        int jahr;
        long double beobachtet, toleranz;
    } faelle[] = {
        {1900, -2.7L, 0.5L}, {1920, 21.2L, 0.5L}, {1940, 24.3L, 0.5L},
        {1960, 33.2L, 0.5L}, {1980, 50.5L, 0.5L}, {2000, 63.8L, 0.5L},
        {2010, 66.1L, 1.0L}, {2020, 69.4L, 3.0L}, {2024, 69.2L, 5.5L},
    };
    for (const auto& f : faelle) {
        EXPECT_NEAR(static_cast<double>(DeltaT(dezimalJahr(f.jahr, 1))),
                    static_cast<double>(f.beobachtet), static_cast<double>(f.toleranz))
            << f.jahr;
    }
}

TEST(Zeitskala, DeltaTOhneSpruengeAnDenGrenzenDerAusdruecke) {
    // The 1900 and 2150 joins with the long-term parabola are the published ones: 3 s and 0 s.
    const struct {
        long double jahr, sprung;
    } grenzen[] = {{1900, 3.5L},  {1920, 0.05L}, {1941, 0.05L}, {1961, 0.05L},
                   {1986, 0.05L}, {2005, 0.1L},  {2050, 0.05L}, {2150, 0.05L}};
    for (const auto& g : grenzen) {
        const long double d = DeltaT(g.jahr) - DeltaT(g.jahr - 1e-9L);
        EXPECT_LE(std::fabs(static_cast<double>(d)), static_cast<double>(g.sprung)) << g.jahr;
    }
}

TEST(Zeitskala, TtNachUtUeberMonatsUndJahresgrenzen) {
    const auto tage = [](int jahr, int monat) {
        return DeltaT(dezimalJahr(jahr, monat)) / 86400.0L;
    };
    const struct {
        Datum tt;
        Datum ut;
    } faelle[] = {
        {{2020, 5, 31.0L}, {2020, 5, 31.0L - tage(2020, 5)}},
        {{2024, 4, 21.1286L}, {2024, 4, 21.1286L - tage(2024, 4)}},
        {{2025, 1, 1.0L}, {2024, 12, (1.0L - tage(2025, 1)) + 31}},
        {{2024, 3, 1.0L}, {2024, 2, (1.0L - tage(2024, 3)) + 29}}, // leap year
        {{2023, 3, 1.0L}, {2023, 2, (1.0L - tage(2023, 3)) + 28}},
        {{2023, 3, 1.001L}, {2023, 3, 1.001L - tage(2023, 3)}},            // 86 s after midnight
        {{1850, 1, 31.9999L}, {1850, 2, (31.9999L - tage(1850, 1)) - 31}}, // Delta T < 0
    };
    for (const auto& f : faelle) {
        const Datum ut = ttNachUt(f.tt);
        EXPECT_EQ(ut.Jahr, f.ut.Jahr) << f.tt.Jahr << "-" << f.tt.Monat << "-" << f.tt.Tag;
        EXPECT_EQ(ut.Monat, f.ut.Monat) << f.tt.Jahr << "-" << f.tt.Monat << "-" << f.tt.Tag;
        EXPECT_EQ(ut.Tag, f.ut.Tag) << f.tt.Jahr << "-" << f.tt.Monat << "-" << f.tt.Tag;
    }
    EXPECT_LT(DeltaT(dezimalJahr(1850, 1)), 0);
}

TEST(Zeitskala, TageImMonat) {
    EXPECT_EQ(tageImMonat(2024, 2), 29);
    EXPECT_EQ(tageImMonat(2023, 2), 28);
    EXPECT_EQ(tageImMonat(1900, 2), 28);
    EXPECT_EQ(tageImMonat(2000, 2), 29);
    EXPECT_EQ(tageImMonat(2024, 12), 31);
    EXPECT_EQ(tageImMonat(2024, 4), 30);
}

} // namespace
} // namespace vantiro::elements
