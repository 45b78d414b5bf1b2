// Calendar and sidereal time. Reference figures: the worked examples of the routines' own
// documentation (checked independently), and round trips.

#include "astro/TIMLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <chrono>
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

namespace vantiro::astro {
namespace {

// The month lengths of the program. Reference: the Julian rule (every fourth year) through
// 1582 and the Gregorian one after, as the date conversion counts; for the Gregorian calendar
// of every year, the standard library's proleptic calendar (checked below for all years).
TEST(Timlib, TageImMonatTabelle) {
    const struct {
        std::int32_t jahr, monat, reform, gregorianisch;
    } faelle[] = {
        {999, 2, 28, 28},  {1000, 2, 29, 28}, {1100, 2, 29, 28},  {1500, 2, 29, 28},
        {1580, 2, 29, 29}, {1582, 2, 28, 28}, {1582, 10, 31, 31}, {1582, 12, 31, 31},
        {1600, 2, 29, 29}, {1700, 2, 28, 28}, {1900, 2, 28, 28},  {2000, 2, 29, 29},
        {2023, 2, 28, 28}, {2024, 2, 29, 29}, {2024, 4, 30, 30},  {2024, 12, 31, 31},
        {0, 2, 29, 29},    {-1, 2, 28, 28},   {-100, 2, 29, 28},  {2024, 0, 0, 0},
        {2024, 13, 0, 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(TAGEIMMONAT(f.jahr, f.monat), f.reform) << f.jahr << "-" << f.monat;
        EXPECT_EQ(TAGEIMMONAT(f.jahr, f.monat, Kalender::Gregorianisch), f.gregorianisch)
            << f.jahr << "-" << f.monat;
    }
}

// The reform calendar is the one of the date conversion: the last day of every month is the
// day before the first of the next, also across October 1582 (whose days 5 to 14 are missing:
// it has 21 days, the last one the 31st). The Gregorian one is std::chrono's.
TEST(Timlib, TageImMonatWieDieDatumsumrechnung) {
    for (std::int32_t jahr = -4000; jahr <= 4000; ++jahr) {
        for (std::int32_t monat = 1; monat <= 12; ++monat) {
            const std::int32_t j = monat == 12 ? jahr + 1 : jahr;
            const std::int32_t m = monat == 12 ? 1 : monat + 1;
            const long double erster = DATTOMJD(1, monat, jahr, 0.0L);
            const long double naechster = DATTOMJD(1, m, j, 0.0L);
            const Kalenderdatum letzter = MJDTODAT(naechster - 1.0L);
            ASSERT_EQ(TAGEIMMONAT(jahr, monat), letzter.Tag) << jahr << "-" << monat;
            const long double tage = jahr == 1582 && monat == 10 ? 21.0L : letzter.Tag;
            ASSERT_EQ(naechster - erster, tage) << jahr << "-" << monat;
            const std::chrono::year_month_day_last gregorianisch{
                std::chrono::year{jahr},
                std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(monat)}}};
            ASSERT_EQ(TAGEIMMONAT(jahr, monat, Kalender::Gregorianisch),
                      static_cast<std::int32_t>(static_cast<unsigned>(gregorianisch.day())))
                << jahr << "-" << monat;
        }
    }
}

} // namespace
} // namespace vantiro::astro
