/*
 * Checks the text forms of coordinates, times and other values exchanged in the LX200 protocol, in
 * both directions: numbers formatted as reply text, and parameter text read back as numbers. Each
 * test walks a table whose rows hold a label, a lambda that makes one call, and the expected
 * result, so a new edge case is one more row. Formatters are compared as exact strings, parsers
 * within a small tolerance, and a parser's refusal is an empty optional. Hour values are decimal
 * hours and angles decimal degrees.
 */
#include "sim/engine/Lx200Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace vantiro::sim {
namespace {

struct FormatCase {
    const char* what;
    // Runs only when the loop reaches the row. Lambdas that capture do so by reference, so they
    // must be called while the test's local constants still exist.
    std::function<std::string()> format;
    std::string want;
};

TEST(Lx200Text, FormatsValuesAtTheirEdges) {
    const double s = 1.0 / 3600.0;
    // Rounding can carry through every field: 23:59:59.6 becomes 24:00:00 and so 00:00:00, and 24
    // h less 2 s is 23:59.97, which at tenths of a minute also wraps to 00:00.0. The clock cuts
    // instead, so 9.9 s stays 09. A declination of -0.5 keeps its minus although its degrees are
    // 00, while -0.1 arc seconds rounds to zero and takes a plus. Declination stops at +90;
    // azimuth and longitude wrap to 000.
    const FormatCase cases[] = {
        {"RA low", [] { return formatRa(5.5, Precision::Low); }, "05:30.0"},
        {"RA low rounds tenths", [&] { return formatRa(12 + 34.0 / 60 + 56 * s, Precision::Low); },
         "12:34.9"},
        {"RA low wraps at 24h", [&] { return formatRa(24 - 2 * s, Precision::Low); }, "00:00.0"},
        {"RA high", [&] { return formatRa(5 + 34.0 / 60 + 12 * s, Precision::High); }, "05:34:12"},
        {"RA high 59.6s carries",
         [&] { return formatRa(23 + 59.0 / 60 + 59.6 * s, Precision::High); }, "00:00:00"},
        {"RA negative wraps", [] { return formatRa(-1.0, Precision::High); }, "23:00:00"},
        {"Dec low", [] { return formatDec(22.0 + 52.0 / 3600, Precision::Low); },
         "+22\xDF"
         "01"},
        {"Dec high", [] { return formatDec(22.0 + 52.0 / 3600, Precision::High); },
         "+22\xDF"
         "00:52"},
        {"Dec -0.5", [] { return formatDec(-0.5, Precision::High); },
         "-00\xDF"
         "30:00"},
        {"Dec tiny negative is +00", [] { return formatDec(-0.1 / 3600, Precision::High); },
         "+00\xDF"
         "00:00"},
        {"Dec 59.99s carries",
         [&] { return formatDec(10 + 59.0 / 60 + 59.99 * s, Precision::High); },
         "+11\xDF"
         "00:00"},
        {"Dec clamps at the pole", [] { return formatDec(91.0, Precision::High); },
         "+90\xDF"
         "00:00"},
        {"Az high", [] { return formatAzimuth(105.35, Precision::High); },
         "105\xDF"
         "21'00"},
        {"Az low", [] { return formatAzimuth(105.35, Precision::Low); },
         "105\xDF"
         "21"},
        {"Az wraps", [&] { return formatAzimuth(360 - 0.2 * s, Precision::High); },
         "000\xDF"
         "00'00"},
        {"Alt high", [] { return formatAltitude(45.0 + 10.0 / 60 + 5.0 / 3600, Precision::High); },
         "+45\xDF"
         "10'05"},
        {"Alt below horizon", [] { return formatAltitude(-0.5, Precision::Low); },
         "-00\xDF"
         "30"},
        {"Latitude", [] { return formatLatitude(53.6); },
         "+53\xDF"
         "36"},
        {"Longitude Berlin", [] { return formatLongitude(346.6); },
         "346\xDF"
         "36"},
        {"Longitude wraps to 000", [] { return formatLongitude(359.999); },
         "000\xDF"
         "00"},
        {"Clock cuts seconds", [&] { return formatClock(14 + 5.0 / 60 + 9.9 * s); }, "14:05:09"},
        {"12-hour clock afternoon", [&] { return formatClock12(13 + 15.0 / 60 + 36 * s); },
         "01:15:36"},
        {"12-hour clock after midnight", [] { return formatClock12(0.5); }, "12:30:00"},
        {"12-hour clock at noon", [] { return formatClock12(12.0); }, "12:00:00"},
        {"12-hour clock before noon", [&] { return formatClock12(11 + 59.0 / 60 + 59 * s); },
         "11:59:59"},
        {"Magnitude", [] { return formatMagnitude(-5.5); }, "-05.5"},
        {"Magnitude positive", [] { return formatMagnitude(12.0); }, "+12.0"},
        {"UTC offset", [] { return formatUtcOffset(-1.0); }, "-01"},
        {"UTC offset zero", [] { return formatUtcOffset(0.0); }, "+00"},
        {"UTC offset with fraction", [] { return formatUtcOffset(5.5); }, "+05.5"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which row failed.
    for (const auto& c : cases) {
        EXPECT_EQ(c.format(), c.want) << c.what;
    }
}

// Lets parsers that return whole numbers share the table of doubles. The condition asks whether a
// value is present, not whether it is nonzero, so a parsed 0 would stay a value and a refusal
// stays a refusal.
std::optional<double> toDouble(std::optional<int> v) {
    return v ? std::optional<double>(*v) : std::nullopt;
}

struct ParseCase {
    const char* what;
    std::function<std::optional<double>()> parse;
    // nullopt means the text must be refused; a number means it must be accepted with that value.
    std::optional<double> want;
};

TEST(Lx200Text, ReadsSetParametersLeniently) {
    const double m = 1.0 / 60.0, s = 1.0 / 3600.0;
    // "12:34.5" is 12 + 34.5/60 = 12.575 h. The sign counts for the whole value, so "-00*30:00"
    // gives -0.5 although its degrees are zero. A signed longitude turns into the 0 to 360 range:
    // "-13*24" is -13.4 and becomes 346.6. Longitude takes 360 as 0, but azimuth refuses it.
    // Frequencies come back in tenths, "59.5" as 595, with 56.4 accepted and both 56.3 and 60.2
    // refused.
    const ParseCase cases[] = {
        {"RA long", [] { return parseRa("05:30:00"); }, 5.5},
        {"RA with blank in front", [] { return parseRa(" 05:30:00"); }, 5.5},
        {"RA short tenths", [] { return parseRa("12:34.5"); }, 12 + 34.5 * m},
        {"RA 24h refused", [] { return parseRa("24:00:00"); }, std::nullopt},
        {"RA 60 minutes refused", [] { return parseRa("12:60:00"); }, std::nullopt},
        {"RA with sign refused", [] { return parseRa("-01:00:00"); }, std::nullopt},
        {"RA trailing junk refused", [] { return parseRa("12:00:00x"); }, std::nullopt},
        {"Dec with 0xDF and apostrophe",
         [] {
             // The literal is split because a hex escape takes in every hex digit that follows;
             // written in one piece, the digits of the minutes would become part of the escape.
             return parseDec("-12\xDF"
                             "15'00");
         },
         -12.25},
        {"Dec with star and colon", [&] { return parseDec("+22*00:52"); }, 22 + 52 * s},
        {"Dec short", [] { return parseDec("+45*30"); }, 45.5},
        {"Dec minus zero", [] { return parseDec("-00*30:00"); }, -0.5},
        {"Dec beyond the pole", [] { return parseDec("+90*00:01"); }, std::nullopt},
        {"Dec empty", [] { return parseDec(""); }, std::nullopt},
        {"Latitude", [] { return parseLatitude("+52*30"); }, 52.5},
        {"Longitude west", [] { return parseLongitude("010*30"); }, 10.5},
        {"Longitude signed east", [] { return parseLongitude("-13*24"); }, 360 - 13.4},
        {"Longitude 360 is 0", [] { return parseLongitude("360*00"); }, 0.0},
        {"Longitude too large", [] { return parseLongitude("361*00"); }, std::nullopt},
        {"Azimuth", [] { return parseAzimuth("123*45"); }, 123.75},
        {"Azimuth with seconds",
         [&] {
             return parseAzimuth("359\xDF"
                                 "59:59");
         },
         359 + 59 * m + 59 * s},
        {"Azimuth 360 refused", [] { return parseAzimuth("360*00"); }, std::nullopt},
        {"Azimuth signed refused", [] { return parseAzimuth("-10*00"); }, std::nullopt},
        {"Limit", [] { return toDouble(parseLimitDegrees("15")); }, 15.0},
        {"Limit with star", [] { return toDouble(parseLimitDegrees("15*")); }, 15.0},
        {"Limit with degree mark", [] { return toDouble(parseLimitDegrees(" 90\xDF")); }, 90.0},
        {"Limit above 90", [] { return toDouble(parseLimitDegrees("91")); }, std::nullopt},
        {"Limit mark alone", [] { return toDouble(parseLimitDegrees("*")); }, std::nullopt},
        {"Frequency", [] { return toDouble(parseFrequencyTenths("59.5")); }, 595.0},
        {"Frequency with leading zero", [] { return toDouble(parseFrequencyTenths("059.2")); },
         592.0},
        {"Frequency lowest", [] { return toDouble(parseFrequencyTenths("56.4")); }, 564.0},
        {"Frequency below", [] { return toDouble(parseFrequencyTenths("56.3")); }, std::nullopt},
        {"Frequency above", [] { return toDouble(parseFrequencyTenths("60.2")); }, std::nullopt},
        {"Frequency signed", [] { return toDouble(parseFrequencyTenths("+59.0")); }, std::nullopt},
        {"Clock", [&] { return parseClock("23:59:59"); }, 23 + 59 * m + 59 * s},
        {"Clock 24h refused", [] { return parseClock("24:00:00"); }, std::nullopt},
        {"Offset sHH", [] { return parseUtcOffset("-01"); }, -1.0},
        {"Offset sH", [] { return parseUtcOffset("+5"); }, 5.0},
        {"Offset decimal", [] { return parseUtcOffset("-1.0"); }, -1.0},
        {"Offset too large", [] { return parseUtcOffset("+25"); }, std::nullopt},
        {"Magnitude", [] { return parseMagnitude("+12.5"); }, 12.5},
        {"Magnitude lower edge", [] { return parseMagnitude("-05.5"); }, -5.5},
        {"Magnitude below range", [] { return parseMagnitude("-05.6"); }, std::nullopt},
        {"Magnitude above range", [] { return parseMagnitude("+20.1"); }, std::nullopt},
        {"Magnitude with two points", [] { return parseMagnitude("1.2.3"); }, std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = c.parse();
        // Must come before the dereferences below: once both sides agree on having a value,
        // testing `got` alone also covers `c.want`. A mismatch here ends the test, so later rows
        // don't run.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
        if (got) {
            // The tolerance absorbs floating-point rounding, since sums such as 359 + 59/60 +
            // 59/3600 have no exact binary form and may differ in their last bits.
            EXPECT_NEAR(*got, *c.want, 1e-9) << c.what;
        }
    }
}

} // namespace
} // namespace vantiro::sim
