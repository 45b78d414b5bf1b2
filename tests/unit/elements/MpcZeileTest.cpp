// Lines of the two MPC layouts to their fields and records: exact values from the columns, the
// layout told from the date columns, each malformed field named with its columns.

#include "tools/elements/MpcZeile.h"
#include "MpcFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vantiro::elements {
namespace {

using test::ceres;
using test::ponsBrooks;

// Each test takes a fixture line, sometimes changes single columns in it, and follows it through
// the two stages of an import. The first stage recognises the layout and parses the columns into
// an orbit, or returns nothing and fills grund. The second converts the orbit with bahnelement
// into a record, and ungueltigGrund then judges whether the elements describe a usable orbit. A
// line can therefore parse well and still be refused later. Values are compared exactly, so any
// rounding on the way shows up.
TEST(MpcZeile, KometenzeileGibtDieWerteIhrerSpalten) {
    const std::string z = ponsBrooks();
    ASSERT_EQ(formatErkennen(z), Format::Kometen);
    std::string grund;
    const auto b = kometZeile(z, grund);
    ASSERT_TRUE(b) << grund;
    EXPECT_EQ(b->zeit.Jahr, 2024);
    EXPECT_EQ(b->zeit.Monat, 4);
    // The L suffix matters: 21.1286 as a plain double would be rounded first, and where long
    // double is wider it would no longer equal the parsed value.
    EXPECT_EQ(b->zeit.Tag, 21.1286L);
    EXPECT_EQ(b->q, 0.780826L);
    EXPECT_EQ(b->e, 0.954716L);
    EXPECT_EQ(b->Perihelargument, 198.9894L);
    EXPECT_EQ(b->Knoten, 255.8557L);
    EXPECT_EQ(b->Inklination, 74.1918L);
    EXPECT_EQ(b->H, 5.0L);
    EXPECT_EQ(b->G, 4.0L);
    EXPECT_EQ(b->kennung, "0012P");
    EXPECT_EQ(b->name, "12P/Pons-Brooks");
}

TEST(MpcZeile, MpcorbZeileGibtDieWerteIhrerSpalten) {
    const std::string z = ceres();
    // Guards the fixture itself: with a shifted or shortened line, the column checks below would
    // fail for the wrong reason.
    ASSERT_EQ(z.size(), 202u);
    ASSERT_EQ(formatErkennen(z), Format::Kleinplaneten);
    std::string grund;
    const auto b = kleinplanetZeile(z, grund);
    ASSERT_TRUE(b) << grund;
    EXPECT_EQ(b->zeit.Jahr, 2020);
    EXPECT_EQ(b->zeit.Monat, 5);
    EXPECT_EQ(b->zeit.Tag, 31.0L);
    EXPECT_EQ(b->H, 3.53L);
    EXPECT_EQ(b->M, 77.37209L);
    EXPECT_EQ(b->Perihelargument, 73.59764L);
    EXPECT_EQ(b->Knoten, 80.30553L);
    EXPECT_EQ(b->Inklination, 10.59407L);
    EXPECT_EQ(b->e, 0.0760091L);
    EXPECT_EQ(b->a, 2.7691652L);
    EXPECT_EQ(b->kennung, "00001");
    EXPECT_EQ(b->name, "(1) Ceres");
}

TEST(MpcZeile, GepackteEpochen) {
    // The MPC's own examples of packed dates, and dates that do not exist.
    const struct {
        // Five characters: century letter, two year digits, month, day. Month and day go on with
        // letters after 9. In K01AM, K is 20, 01 the year, A month 10 and M day 22, which gives
        // 2001-10-22; V is day 31.
        const char* gepackt;
        int jahr, monat, tag; // 0: malformed
    } faelle[] = {
        {"J9611", 1996, 1, 1},  {"J961A", 1996, 1, 10},  {"J969U", 1996, 9, 30},
        {"J96A1", 1996, 10, 1}, {"K01AM", 2001, 10, 22}, {"K2555", 2025, 5, 5},
        {"I9912", 1899, 1, 2},  {"K242T", 2024, 2, 29},  {"K232T", 0, 0, 0},
        {"K244V", 0, 0, 0},     {"K24D1", 0, 0, 0},      {"K2410", 0, 0, 0},
    };
    // The last table entries each break one rule: K232T is February 29 in a common year, K244V is
    // April 31, K24D1 has month 13 and K2410 has day 0.
    for (const auto& f : faelle) {
        std::string grund;
        const std::string z =
            ceres("(1) Ceres", " 77.37209", "0.0760091", "  2.7691652", f.gepackt);
        const auto b = kleinplanetZeile(z, grund);
        // Year 0 only marks the malformed entries; the reason must then name the epoch's columns,
        // so that a failure in some other field cannot pass for the expected one.
        if (f.jahr == 0) {
            EXPECT_FALSE(b) << f.gepackt;
            EXPECT_NE(grund.find("Epoche (Spalten 21-25)"), std::string::npos) << grund;
            continue;
        }
        ASSERT_TRUE(b) << f.gepackt << ": " << grund;
        EXPECT_EQ(b->zeit.Jahr, f.jahr) << f.gepackt;
        EXPECT_EQ(b->zeit.Monat, f.monat) << f.gepackt;
        EXPECT_EQ(b->zeit.Tag, f.tag) << f.gepackt;
    }
}

TEST(MpcZeile, FestkommaWieStrtold) {
    // Blanks in front, either sign and a missing digit on one side of the point are allowed. The
    // last two texts have more digits than a 64-bit integer can hold (123456789012345678901 is
    // above 2^64, about 1.8e19), so collecting digits in such an integer would overflow.
    const char* gut[] = {"  0.0760091",
                         "-0.5",
                         ".5",
                         "12.",
                         "+3",
                         "0",
                         "-0.00000",
                         "  2.7691652",
                         "359.99999",
                         "0.12345678901234567890123456789",
                         "123456789012345678901"};
    for (const char* t : gut) {
        const auto v = festkomma(t);
        ASSERT_TRUE(v) << t;
        // Exact comparison on purpose: the result must be the same long double that strtold gives,
        // not merely one close to it.
        EXPECT_EQ(*v, std::strtold(t, nullptr)) << t;
    }
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the kept sign needs its own check. The perihelion
    // test below relies on this input form.
    EXPECT_TRUE(std::signbit(*festkomma("-0.00000")));
    // Stricter than strtold, which would take 1e5 and 0x10 whole and would read the front of
    // 1.2.3, 1 2 or 1,5. Here the whole text must be a plain decimal number.
    const char* schlecht[] = {"",    "   ", "1.2.3", "1e5",  "- 1", "1 2",
                              "abc", "+",   ".",     "0x10", "1,5"};
    for (const char* t : schlecht) {
        EXPECT_FALSE(festkomma(t)) << '"' << t << '"';
    }
}

TEST(MpcZeile, FormatNachDenDatumsspalten) {
    EXPECT_EQ(formatErkennen(ponsBrooks()), Format::Kometen);
    EXPECT_EQ(formatErkennen(ceres()), Format::Kleinplaneten);
    EXPECT_EQ(formatErkennen("MINOR PLANET CENTER ORBIT DATABASE (MPCORB)"), std::nullopt);
    EXPECT_EQ(formatErkennen(""), std::nullopt);
    // A comet line cut after its date is still a comet line (and then too short).
    EXPECT_EQ(formatErkennen(ponsBrooks().substr(0, 29)), Format::Kometen);
    // The date ends in column 29, so one character less leaves it incomplete and the line is no
    // longer recognised.
    EXPECT_EQ(formatErkennen(ponsBrooks().substr(0, 28)), std::nullopt);
    std::string ohneJahr = ponsBrooks();
    // Index 14 is column 15, the first digit of the year; a blank there is enough for the layout
    // not to be recognised.
    ohneJahr.replace(14, 4, " 024");
    EXPECT_EQ(formatErkennen(ohneJahr), std::nullopt);
}

// Overwrites text from column von on, counted from 1 as in the messages: von 20 with "13" changes
// indexes 19 and 20. The length stays the same, so later fields keep their columns, as long as the
// text ends within the line. Positions are bytes, so there must be no multi-byte character before
// von. The line is taken by value and the caller's string stays as it was.
std::string mitSpalten(std::string z, std::size_t von, const std::string& text) {
    z.replace(von - 1, text.size(), text);
    return z;
}

TEST(MpcZeile, FehlerhafteFelderMitIhrenSpalten) {
    // The cut at 100 falls inside column field a (93-103), the last field an MPCORB line must
    // have; hence the minimum of 103 in the message.
    std::string kurz = ceres().substr(0, 100);
    // Some entries look right at first sight: "77.372O9" holds the letter O, and 31.0000 is a good
    // number that fails only because April has 30 days. The case without a name blanks both the
    // designation and the name, as the message speaks of both.
    const struct {
        const char* fall;
        std::string zeile;
        bool komet;
        // Searched for anywhere in the message, so an entry may give just the part that matters,
        // such as the field and its columns.
        const char* grund;
    } faelle[] = {
        {"comet too short", ponsBrooks().substr(0, 99), true,
         "Zeile zu kurz für eine Kometenzeile (99 Zeichen, nötig sind 100)"},
        {"q not a number", ponsBrooks("x", "  0.78x26"), true,
         "q (Spalten 31-39) ist keine Zahl: \"  0.78x26\""},
        {"month 13", mitSpalten(ponsBrooks(), 20, "13"), true,
         "Datum des Periheldurchgangs (Spalten 15-29) ungültig"},
        {"April 31", mitSpalten(ponsBrooks(), 23, "31.0000"), true,
         "Datum des Periheldurchgangs (Spalten 15-29) ungültig"},
        {"day blank", mitSpalten(ponsBrooks(), 23, "       "), true,
         "Tag des Periheldurchgangs (Spalten 23-29) ist keine Zahl"},
        {"H blank", mitSpalten(ponsBrooks(), 92, "    "), true,
         "H (Spalten 92-95) ist keine Zahl: \"    \""},
        {"G text", mitSpalten(ponsBrooks(), 97, " abc"), true, "G (Spalten 97-100)"},
        {"comet without any name", mitSpalten(mitSpalten(ponsBrooks(" "), 1, "     "), 103, " "),
         true, "weder Bezeichnung (Spalten 1-12) noch Name (Spalten 103-158)"},
        {"mpcorb too short", kurz, false,
         "Zeile zu kurz für eine MPCORB-Zeile (100 Zeichen, nötig sind 103)"},
        {"a blank", ceres("(1) Ceres", " 77.37209", "0.0760091", "           "), false,
         "a (Spalten 93-103) ist keine Zahl"},
        {"M text", ceres("(1) Ceres", " 77.372O9"), false, "M (Spalten 27-35) ist keine Zahl"},
        {"e with a comma", ceres("(1) Ceres", " 77.37209", "0,0760091"), false,
         "e (Spalten 71-79) ist keine Zahl: \"0,0760091\""},
        {"H blank", mitSpalten(ceres(), 9, "     "), false, "H (Spalten 9-13) ist keine Zahl"},
    };
    for (const auto& f : faelle) {
        std::string grund;
        const auto b = f.komet ? kometZeile(f.zeile, grund) : kleinplanetZeile(f.zeile, grund);
        EXPECT_FALSE(b) << f.fall;
        EXPECT_NE(grund.find(f.grund), std::string::npos) << f.fall << ": " << grund;
    }
}

// These lines hold readable numbers in every column, so parsing must succeed, and only
// ungueltigGrund may refuse the orbit. An eccentricity of 1 or more is fine for a comet, which is
// given by q, but not with a mean anomaly, which needs an ellipse.
TEST(MpcZeile, ElementeOhneBahnNachDemTestDesPanels) {
    const struct {
        const char* fall;
        std::string zeile;
        bool komet;
        const char* grund; // nullptr: a valid orbit
    } faelle[] = {
        {"parabola", ponsBrooks("C/X", " 0.780826", "1.000000"), true, nullptr},
        {"hyperbola", ponsBrooks("C/X", " 0.780826", "3.356530"), true, nullptr},
        {"comet e < 0", ponsBrooks("C/X", " 0.780826", "-0.95471"), true,
         "e (Spalten 42-49) ist negativ"},
        {"comet q = 0", ponsBrooks("C/X", " 0.000000"), true,
         "q (Spalten 31-39) muss größer als 0 sein"},
        {"ellipse e = 1", ceres("X", " 77.37209", "1.0000000"), false,
         "e (Spalten 71-79) = 1: Elemente mit mittlerer Anomalie brauchen eine Ellipse (e < 1)"},
        {"a negative", ceres("X", " 77.37209", "0.0760091", " -2.7691652"), false,
         "a (Spalten 93-103) muss größer als 0 sein"},
        // Perihelion-time form with q = a (1 - e) = 0.
        {"M = 0 and e = 1", ceres("X", "  0.00000", "1.0000000"), false,
         "e (Spalten 71-79) = 1: Elemente mit mittlerer Anomalie brauchen eine Ellipse (e < 1)"},
    };
    for (const auto& f : faelle) {
        std::string grund;
        const auto b = f.komet ? kometZeile(f.zeile, grund) : kleinplanetZeile(f.zeile, grund);
        ASSERT_TRUE(b) << f.fall << ": " << grund;
        // Gets the record and the orbit it came from. With M = 0 and e = 1 the record already has
        // q = a (1 - 1) = 0, yet the reason must name e, the column that is really at fault.
        const auto ungueltig = ungueltigGrund(bahnelement(*b), *b);
        if (f.grund == nullptr) {
            EXPECT_FALSE(ungueltig) << f.fall << ": " << *ungueltig;
        } else {
            ASSERT_TRUE(ungueltig) << f.fall;
            // rfind with position 0 tests for a prefix, so the message must begin with the
            // expected reason.
            EXPECT_EQ(ungueltig->rfind(f.grund, 0), 0u) << f.fall << ": " << *ungueltig;
        }
    }
}

TEST(MpcZeile, KometAlsSatzInPerihelform) {
    std::string grund;
    const std::string z = ponsBrooks();
    const auto b = kometZeile(z, grund);
    ASSERT_TRUE(b);
    const BahnelementFelder f = bahnelement(*b);
    EXPECT_EQ(f.Name, "12P/Pons-Brooks");
    EXPECT_EQ(f.EpocheJahr, 2024);
    EXPECT_EQ(f.EpocheMonat, 4);
    // The line gives the time in TT and the record holds UT, so Delta T in seconds is subtracted
    // as a fraction of a day. Delta T is taken for year and month only; the same expression here
    // keeps the comparison exact.
    EXPECT_EQ(f.EpocheTag, 21.1286L - DeltaT(dezimalJahr(2024, 4)) / 86400.0L);
    // Mean anomaly 0 goes with the perihelion form: the epoch is then the time of perihelion, and
    // q is given instead of a.
    EXPECT_EQ(f.MittlereAnomalie, 0);
    EXPECT_EQ(f.PerihelDistanz, 0.780826L);
    EXPECT_EQ(f.Exzentrizitaet, 0.954716L);
    EXPECT_EQ(f.Perihelargument, 198.9894L);
    EXPECT_EQ(f.Knoten, 255.8557L);
    EXPECT_EQ(f.Inklination, 74.1918L);
    EXPECT_EQ(f.Aequinoktium, 2000);
    EXPECT_EQ(f.AbsHelligkeit, 5);
    // The factor n enters the brightness as 2.5 n log r, so 4 means 10 log r and the asteroids' 2
    // means 5 log r.
    EXPECT_EQ(f.Steigung, 4) << "the comet law with n = G";
}

TEST(MpcZeile, KleinplanetAlsSatzMitMittlererAnomalie) {
    std::string grund;
    const std::string z = ceres();
    const auto b = kleinplanetZeile(z, grund);
    ASSERT_TRUE(b);
    const BahnelementFelder f = bahnelement(*b);
    EXPECT_EQ(f.Name, "(1) Ceres");
    // 2020 May 31.0 TT is May 30 at 23:58:48 UT.
    EXPECT_EQ(f.EpocheJahr, 2020);
    EXPECT_EQ(f.EpocheMonat, 5);
    EXPECT_EQ(f.EpocheTag, 31.0L - DeltaT(dezimalJahr(2020, 5)) / 86400.0L);
    // A check that does not depend on the DeltaT function: about 72 s is 0.00083 of a day, and the
    // tolerance of 0.00001 day is just under one second.
    EXPECT_NEAR(static_cast<double>(f.EpocheTag), 30.99917, 0.00001);
    EXPECT_EQ(f.MittlereAnomalie, 77.37209L);
    EXPECT_EQ(f.HalbeAchse, 2.7691652L);
    EXPECT_EQ(f.Exzentrizitaet, 0.0760091L);
    EXPECT_EQ(f.AbsHelligkeit, 3.53L);
    EXPECT_EQ(f.Steigung, 2) << "asteroids: 5 log r";
}

TEST(MpcZeile, MittlereAnomalieNullWirdPerihelform) {
    // The parser keeps the minus sign of " -0.00000", so both spellings must be tried; the record
    // has to come out the same, with a positive zero.
    for (const char* M : {"  0.00000", " -0.00000"}) {
        std::string grund;
        const std::string z = ceres("(1) Ceres", M);
        const auto b = kleinplanetZeile(z, grund);
        ASSERT_TRUE(b) << grund;
        const BahnelementFelder f = bahnelement(*b);
        EXPECT_EQ(f.MittlereAnomalie, 0) << M;
        EXPECT_FALSE(std::signbit(f.MittlereAnomalie)) << M;
        // With the fixture's values this is 2.7691652 * 0.9239909, about 2.55868. Exact equality
        // holds only while the code computes it in an equivalent way.
        EXPECT_EQ(f.PerihelDistanz, 2.7691652L * (1 - 0.0760091L)) << "q = a (1 - e)";
        EXPECT_EQ(f.EpocheTag, 31.0L - DeltaT(dezimalJahr(2020, 5)) / 86400.0L)
            << "perihelion at the epoch";
        EXPECT_FALSE(ungueltigGrund(f, *b));
    }
}

TEST(MpcZeile, NamenAusUtf8InCp1252) {
    // The name columns count characters, so the reference after them stays out.
    std::string grund;
    const std::string komet = ponsBrooks("C/2099 Z1 (Čapek-Müller)");
    const auto b = kometZeile(komet, grund);
    ASSERT_TRUE(b) << grund;
    // The parsed name is still UTF-8; the conversion to CP1252 happens in bahnelement, as the next
    // check shows.
    EXPECT_EQ(b->name, "C/2099 Z1 (Čapek-Müller)");
    EXPECT_EQ(bahnelement(*b).Name, "C/2099 Z1 (?apek-M\xFCller)") << "C with caron has no CP1252";
    const std::string kleinplanet = ceres("(2000) Grüße ½ €");
    const auto c = kleinplanetZeile(kleinplanet, grund);
    ASSERT_TRUE(c) << grund;
    // The e of Grüße is written as \x65 because a plain e after \xDF would be read as one more hex
    // digit of the escape.
    EXPECT_EQ(bahnelement(*c).Name, "(2000) Gr\xFC\xDF\x65 \xBD \x80");

    MpcBahn lang = *b;
    const std::string langerName(200, 'x');
    lang.name = langerName;
    // A longer name is cut to 127 characters and is no error.
    EXPECT_EQ(bahnelement(lang).Name, std::string(127, 'x'));
}

} // namespace
} // namespace vantiro::elements
