// Calendar and sidereal time. Reference figures: the worked examples of the routines' own
// documentation (checked independently), and round trips.

#include "astro/TIMLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vantiro::astro {
namespace {

using test::nahe;

struct DatumFall {
    std::int32_t tag, monat, jahr;
    long double stunden;
    long double mjd;
};

TEST(Timlib, DattomjdTabelle) {
    const DatumFall faelle[] = {
        {1, 1, 2000, 12.0L, 51544.5L},
        {17, 11, 1858, 0.0L, 0.0L},
        {31, 12, 1999, 0.0L, 51543.0L},
        {4, 10, 1582, 0.0L, -100841.0L},  // last Julian day
        {15, 10, 1582, 0.0L, -100840.0L}, // first Gregorian day, one day later
        {5, 10, 1582, 0.0L, -100850.0L},  // non-existent date, taken as Gregorian
        {1, 3, 2000, 0.0L, 51604.0L},     // after a Gregorian leap day
        {29, 2, 1900, 0.0L, 15079.0L},    // 1900 is no leap year: the same as 1 March
        {1, 3, 1900, 0.0L, 15079.0L},
        {1, 1, 1, 0.0L, -678577.0L}, // Julian calendar, year 1 (JD 1721423.5)
    };
    for (const auto& f : faelle) {
        const std::string fall =
            std::to_string(f.tag) + "." + std::to_string(f.monat) + "." + std::to_string(f.jahr);
        EXPECT_TRUE(nahe(fall, f.mjd, DATTOMJD(f.tag, f.monat, f.jahr, f.stunden), 0.0L));
    }
}

TEST(Timlib, MjdtodatTabelle) {
    const DatumFall faelle[] = {
        {1, 1, 2000, 12.0L, 51544.5L},   {15, 10, 1582, 0.0L, -100840.0L},
        {4, 10, 1582, 0.0L, -100841.0L}, {17, 11, 1858, 0.0L, 0.0L},
        {29, 2, 2024, 18.0L, 60369.75L},
    };
    for (const auto& f : faelle) {
        const Kalenderdatum d = MJDTODAT(f.mjd);
        EXPECT_EQ(d.Tag, f.tag) << "MJD " << test::zahl(f.mjd);
        EXPECT_EQ(d.Monat, f.monat) << "MJD " << test::zahl(f.mjd);
        EXPECT_EQ(d.Jahr, f.jahr) << "MJD " << test::zahl(f.mjd);
        EXPECT_TRUE(nahe("Stunden MJD " + test::zahl(f.mjd), f.stunden, d.Stunden, 1e-9L));
    }
}

// Every day from 1000 to 3000 (across the calendar reform) goes there and back, and
// consecutive days have consecutive MJDs.
TEST(Timlib, RundreiseUeberDieKalenderreform) {
    const std::int64_t start = static_cast<std::int64_t>(DATTOMJD(1, 1, 1000, 0.0L));
    const std::int64_t ende = static_cast<std::int64_t>(DATTOMJD(31, 12, 3000, 0.0L));
    int fehler = 0;
    for (std::int64_t mjd = start; mjd <= ende && fehler < 5; ++mjd) {
        const long double stunden = static_cast<long double>((mjd * 7) % 24);
        const Kalenderdatum d = MJDTODAT(static_cast<long double>(mjd) + stunden / 24.0L);
        const long double zurueck = DATTOMJD(d.Tag, d.Monat, d.Jahr, d.Stunden);
        if (std::fabs(zurueck - (static_cast<long double>(mjd) + stunden / 24.0L)) > 1e-8L ||
            d.Tag < 1 || d.Tag > 31 || d.Monat < 1 || d.Monat > 12) {
            ADD_FAILURE() << "MJD " << mjd << " gave " << d.Tag << "." << d.Monat << "." << d.Jahr
                          << " " << test::zahl(d.Stunden) << " h, back " << test::zahl(zurueck);
            ++fehler;
        }
    }
}

TEST(Timlib, Sidtime) {
    struct Fall {
        long double mjd, laenge, sternzeit;
    } const faelle[] = {
        {51544.5L, 0.0L, 18.6973746L},
        {51544.5L, -10.0L, 19.3640412L}, // 10 degrees east adds 40 minutes
        {51544.5L, 180.0L, 6.6973746L},
    };
    for (const auto& f : faelle) {
        EXPECT_TRUE(
            nahe("SIDTIME " + test::zahl(f.laenge), f.sternzeit, SIDTIME(f.mjd, f.laenge), 1e-7L));
    }
    // Over a range of times the result stays within its documented interval.
    for (int i = 0; i < 2000; ++i) {
        const long double s = SIDTIME(40000.0L + i * 13.37L, -180.0L + i * 0.18L);
        EXPECT_GE(s, 0.0L);
        EXPECT_LE(s, 24.0L);
    }
}

TEST(Timlib, FracpartUndIntpart) {
    struct Fall {
        long double x, frac, intpart;
    } const faelle[] = {
        {2.75L, 0.75L, 2.0L}, {-2.75L, 0.25L, -2.0L}, {-2.7L, 0.3L, -2.0L},
        {0.0L, 0.0L, 0.0L},   {-3.0L, 0.0L, -3.0L},
    };
    for (const auto& f : faelle) {
        EXPECT_TRUE(nahe("FRACPART " + test::zahl(f.x), f.frac, FRACPART(f.x), 1e-18L));
        EXPECT_TRUE(nahe("INTPART " + test::zahl(f.x), f.intpart, INTPART(f.x), 0.0L));
    }
}

TEST(Timlib, EffektiveZoneUndUniversalzeit) {
    EXPECT_EQ(effektiveZone(1.0L, false), 1.0L);
    EXPECT_EQ(effektiveZone(1.0L, true), 2.0L);
    // 1 January 2000, 13 h on a clock one hour east of Greenwich is J2000 exactly.
    EXPECT_TRUE(nahe("T", 0.0L, JahrhunderteUT(1, 1, 2000, 13.0L, 1.0L), 1e-15L));
}

} // namespace
} // namespace vantiro::astro
