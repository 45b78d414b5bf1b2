/*
 * Checks the conversions between numbers and text with fixed tables and two exhaustive loops. The
 * numeric side comes first: zero padding, then the split of a decimal hour or degree value into
 * whole units, minutes and seconds. The tests of the position commands and display texts then
 * expect those same fields inside complete strings. Parsing is tested in two forms, one that
 * returns an empty optional for bad input and one that throws a std::runtime_error whose message
 * is compared. The tests share no state and can run in any order.
 */
#include "app/Zahltexte.h"

#include "text/Cp1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantiro {
namespace {

using text::cp;

TEST(Zahltexte, ZeroPaddedNumbers) {
    struct Fall {
        long long n;
        const char *zwei, *drei, *vier;
    };
    // The width is a minimum: 110 keeps its three digits in the two-digit form, and 12345 is not
    // cut in any of them.
    const Fall faelle[] = {
        {0, "00", "000", "0000"},       {7, "07", "007", "0007"},
        {42, "42", "042", "0042"},      {110, "110", "110", "0110"},
        {1234, "1234", "1234", "1234"}, {12345, "12345", "12345", "12345"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(zweiStellig(f.n), f.zwei) << f.n;
        EXPECT_EQ(dreiStellig(f.n), f.drei) << f.n;
        EXPECT_EQ(vierStellig(f.n), f.vier) << f.n;
    }
}

// Every whole second of a day, built as the dialogs build a right ascension, comes back exactly.
TEST(Zahltexte, SplitGivesBackEveryWholeSecondOfADay) {
    int falsch = 0;
    for (int t = 0; t < 86400; ++t) {
        const int h = t / 3600, m = t / 60 % 60, s = t % 60;
        // Most sixtieths have no exact binary value, so v can land a hair below the whole second.
        // A split that simply truncated would then give one second too few.
        const long double v = h + m / 60.0L + s / 3600.0L;
        const Sexagesimal x = sexagesimal(v);
        if (x.ganze != h || x.minuten != m || x.sekunden != s) {
            // Only the first four mismatches are spelled out, so a systematic error does not print
            // up to 86400 messages. The check after the loop still reports the full count.
            if (++falsch < 5) {
                ADD_FAILURE() << h << ":" << m << ":" << s << " gave " << x.ganze << ":"
                              << x.minuten << ":" << x.sekunden;
            }
        }
    }
    EXPECT_EQ(falsch, 0);
}

TEST(Zahltexte, SplitGivesBackEveryWholeArcSecondUpTo90Degrees) {
    int falsch = 0;
    // The end value is included, so exactly 90 degrees is split as well.
    for (int t = 0; t <= 90 * 3600; ++t) {
        const int d = t / 3600, m = t / 60 % 60, s = t % 60;
        const long double v = d + m / 60.0L + s / 3600.0L;
        const Sexagesimal x = sexagesimal(v);
        falsch += x.ganze != d || x.minuten != m || x.sekunden != s;
    }
    EXPECT_EQ(falsch, 0);
}

TEST(Zahltexte, SplitTruncatesEverythingElse) {
    struct Fall {
        long double v;
        long long g;
        int m, s;
    };
    // Fractions of a second are dropped, not rounded: 5.9999 is 5:59:59.64 and must stay at 59
    // seconds. 23.99999 lies only 0.036 s below 24, so the tolerance that rescues whole seconds
    // has to be smaller than that. Negative values and NaN give zeros.
    const Fall faelle[] = {
        {5.9999L, 5, 59, 59},
        {5.5L, 5, 30, 0},
        {23.99999L, 23, 59, 59},
        {12.5L + 0.9L / 3600, 12, 30, 0},
        {0, 0, 0, 0},
        {-1, 0, 0, 0},
        {std::numeric_limits<long double>::quiet_NaN(), 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        const Sexagesimal x = sexagesimal(f.v);
        EXPECT_EQ(x.ganze, f.g) << static_cast<double>(f.v);
        EXPECT_EQ(x.minuten, f.m) << static_cast<double>(f.v);
        EXPECT_EQ(x.sekunden, f.s) << static_cast<double>(f.v);
    }
}

TEST(Zahltexte, PositionCommandsAndTexts) {
    EXPECT_EQ(rektBefehl(5.5L), "#:Sr 05:30:00#");
    EXPECT_EQ(rektBefehl(12.0L), "#:Sr 12:00:00#");
    EXPECT_EQ(rektBefehl(1.0L / 3600), "#:Sr 00:00:01#");
    // The literal is split after \xDF because a hex escape takes in every hex digit that follows,
    // so the digits of the minutes would become part of it.
    EXPECT_EQ(deklBefehl(-12.25L), "#:Sd -12\xDF"
                                   "15'00#");
    EXPECT_EQ(deklBefehl(10.0L), "#:Sd +10\xDF"
                                 "00'00#");
    // The whole degrees are 0 here and carry no sign, so the minus has to come from the value
    // itself. Zero gets a plus.
    EXPECT_EQ(deklBefehl(-0.5L), "#:Sd -00\xDF"
                                 "30'00#");
    EXPECT_EQ(deklBefehl(0.0L), "#:Sd +00\xDF"
                                "00'00#");
    EXPECT_EQ(rektText(5.5L), "05h 30' 00\"");
    // The degree sign is not ASCII, so the expected text goes through cp; the right ascension text
    // needs no conversion.
    EXPECT_EQ(deklText(-0.5L), cp("-00° 30' 00\""));
    EXPECT_EQ(deklText(90.0L), cp("+90° 00' 00\""));
}

// A right ascension a few seconds outside 0 h..24 h (a comet's topocentric position) goes out and
// shows within it; values inside are split as ever.
TEST(Zahltexte, RightAscensionTakenInto24Hours) {
    // -0.0018363 h is -6.61 s, which becomes 23:59:53.39 and is cut to 53. Adding 24 to -1e-20
    // rounds to exactly 24, and the split's tolerance lifts 24 - 1e-14 to 24 too; both must show
    // as 0 h, never as 24.
    const struct {
        long double stunden;
        const char* befehl;
        const char* text;
    } cases[] = {
        {-0.0018363L, "#:Sr 23:59:53#", "23h 59' 53\""},
        {24.0002778L, "#:Sr 00:00:01#", "00h 00' 01\""},
        {24.0L, "#:Sr 00:00:00#", "00h 00' 00\""},
        {0.0L, "#:Sr 00:00:00#", "00h 00' 00\""},
        {-0.0L, "#:Sr 00:00:00#", "00h 00' 00\""},
        {-1e-20L, "#:Sr 00:00:00#", "00h 00' 00\""},        // 24 h once taken up
        {24.0L - 1e-14L, "#:Sr 00:00:00#", "00h 00' 00\""}, // within the split's tolerance
        {23 + 59 / 60.0L + 59 / 3600.0L, "#:Sr 23:59:59#", "23h 59' 59\""},
        {23.9999L, "#:Sr 23:59:59#", "23h 59' 59\""},
        {-1.0L / 3600, "#:Sr 23:59:59#", "23h 59' 59\""},
        {-23.5L, "#:Sr 00:30:00#", "00h 30' 00\""},
        {48.5L, "#:Sr 00:30:00#", "00h 30' 00\""},
        {5.5L, "#:Sr 05:30:00#", "05h 30' 00\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rektBefehl(c.stunden), c.befehl) << static_cast<double>(c.stunden);
        EXPECT_EQ(rektText(c.stunden), c.text) << static_cast<double>(c.stunden);
    }
}

TEST(Zahltexte, OneDecimalRightAligned) {
    // The second argument is a minimum width filled with blanks on the left; 123.3 needs five
    // characters and gets them. The decimal is rounded, so -0.46 gives -0.5.
    EXPECT_EQ(eineNachkommastelle(8.5L, 4), " 8.5");
    EXPECT_EQ(eineNachkommastelle(12.34L, 4), "12.3");
    EXPECT_EQ(eineNachkommastelle(-0.46L, 4), "-0.5");
    EXPECT_EQ(eineNachkommastelle(123.26L, 4), "123.3");
    EXPECT_EQ(eineNachkommastelle(0, 4), " 0.0");
}

TEST(Zahltexte, WholeNumberConversion) {
    struct Fall {
        const char* text;
        std::optional<std::int32_t> wert;
    };
    // Leading blanks and a sign before a hex prefix are accepted, trailing blanks are not. The
    // lower limit is valid although its magnitude does not fit a positive 32-bit value, so the
    // range check has to take the sign into account.
    const Fall faelle[] = {
        {"31", 31},
        {"  31", 31},
        {"+7", 7},
        {"-0", 0},
        {"-12", -12},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x10", 16},
        {"-0X10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"31 ", std::nullopt},
        {"3 1", std::nullopt},
        {"+", std::nullopt},
        {"0x", std::nullopt},
        {"1.5", std::nullopt},
        {"abc", std::nullopt},
        {"$G", std::nullopt},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(ganzzahl(f.text), f.wert) << '"' << f.text << '"';
    }
}

TEST(Zahltexte, DecimalConversion) {
    struct Fall {
        const char* text;
        std::optional<long double> wert;
    };
    // Digits may be missing on one side of the point but not on both. The C library's strtold
    // would accept inf, nan and 0x10, which must be refused here.
    const Fall faelle[] = {
        {"5", 5.0L},
        {"9.", 9.0L},
        {".5", 0.5L},
        {"  -5.5", -5.5L},
        {"+19.75", 19.75L},
        {"1e2", 100.0L},
        {"1.5E-1", 0.15L},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1e", std::nullopt},
        {"5 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"1e99999", std::nullopt},
    };
    for (const Fall& f : faelle) {
        const auto x = dezimalzahl(f.text);
        // ASSERT ends the test on a mismatch, so *f.wert below is read only when it holds a value.
        ASSERT_EQ(x.has_value(), f.wert.has_value()) << '"' << f.text << '"';
        if (x) {
            EXPECT_NEAR(static_cast<double>(*x), static_cast<double>(*f.wert), 1e-15) << f.text;
        }
    }
}

TEST(Zahltexte, ThrowingConversionsCarryTheRuntimeText) {
    EXPECT_EQ(StrToInt(" 12"), 12);
    try {
        StrToInt("1a");
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message is compared whole, including the quoted input; cp is needed for the umlaut.
        EXPECT_EQ(std::string(e.what()), cp("'1a' ist kein gültiger Integerwert"));
    }
    try {
        StrToFloat("x");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), cp("'x' ist kein gültiger Gleitkommawert"));
    }
}

} // namespace
} // namespace vantiro
