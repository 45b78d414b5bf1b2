/*
 * Checks the PC side of the main window: first the functions that turn numbers into label texts,
 * then the 500 ms tick that uses them. On each tick the platform clock and the settings in V()
 * become labels, and date, time and the places of Sun and Moon are kept in V(). Virtual time
 * drives it, so a change to V() or the clock shows only after the next advance. The zone label
 * matters beyond display, since the hours are read back from its text.
 */
#include "tests/unit/control/LinkFixture.h"

#include "control/Systemtakt.h"
#include "text/Cp1252.h"

#include <cmath>

namespace vantiro {
namespace {

using namespace std::chrono_literals;
using text::cp;

// Longitude counts westward, so a negative value is shown as Ost, and zero is Nord and West.
// Seconds are cut, not rounded: 179.99999 is 59.964 seconds past 179° 59' and shows 59. A value
// such as 1/3600 must still show its full second, although binary rounding may leave it a hair too
// small.
TEST(SystemtaktTexte, SiteLatitudeAndLongitude) {
    const struct {
        long double wert;
        const char* breite;
        const char* laenge;
    } cases[] = {
        {-12.5L, "12° 30' 00\" Süd", "012° 30' 00\" Ost"},
        {0, "00° 00' 00\" Nord", "000° 00' 00\" West"},
        {-10, "10° 00' 00\" Süd", "010° 00' 00\" Ost"},
        {53.6L, "53° 36' 00\" Nord", "053° 36' 00\" West"},
        // Built from whole units, a value shows exactly them.
        {89 + 59 / 60.0L + 59 / 3600.0L, "89° 59' 59\" Nord", "089° 59' 59\" West"},
        {1 / 3600.0L, "00° 00' 01\" Nord", "000° 00' 01\" West"},
        {179.99999L, "179° 59' 59\" Nord", "179° 59' 59\" West"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemBreiteText(c.wert), cp(c.breite)) << static_cast<double>(c.wert);
        EXPECT_EQ(systemLaengeText(c.wert), cp(c.laenge)) << static_cast<double>(c.wert);
    }
}

// Zones 0, 1 and 2 have names. Positive hours of one digit get a blank after the sign, as in "UT +
// 3", while two digits or a minus fill that place. 1.5 is shown as 2, and -0.25 rounds to zero but
// keeps its minus.
TEST(SystemtaktTexte, Zones) {
    const struct {
        long double zone;
        const char* text;
    } cases[] = {
        {0, "UT"},      {1, "MEZ"},       {2, "MESZ"},       {3, "UT + 3"},
        {10, "UT +10"}, {-5, "UT -5"},    {-1, "UT -1"},     {-12, "UT -12"},
        {14, "UT +14"}, {1.5L, "UT + 2"}, {-0.25L, "UT -0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemZoneText(c.zone), c.text) << static_cast<double>(c.zone);
    }
}

// The zone command reads the hours back from the label: every whole zone the PC can have (the
// site dialog takes -12..12, summer time adds one, a settings file may hold more) comes back as
// itself. The label holds no half hours: 5.5 shows and reads back as 6.
TEST(SystemtaktTexte, ZoneHoursReadBackFromTheLabel) {
    for (int z = -12; z <= 14; ++z) {
        EXPECT_EQ(systemZoneStunden(systemZoneText(z)), z) << systemZoneText(z);
    }
    // An empty optional means that the text is no zone. One blank between sign and digits is
    // accepted, but a second sign, a trailing blank, a missing number after the sign or a missing
    // blank after UT is not. The last number does not fit into long long and must be refused, not
    // wrapped round.
    const struct {
        const char* text;
        std::optional<long long> stunden;
    } cases[] = {
        {"UT + 3", 3},  {"UT -5", -5},    {"UT +10", 10}, {"UT -0", 0},
        {"UT + 0", 0},  {"UT +100", 100}, {"UT", 0},      {"MEZ", 1},
        {"MESZ", 2},    {"UT +", {}},     {"UT +-5", {}}, {"UT + 3 ", {}},
        {"UT nan", {}}, {"UT5", {}},      {"", {}},       {"UT +99999999999999999999", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemZoneStunden(c.text), c.stunden) << c.text;
    }
    EXPECT_EQ(systemZoneText(5.5L), "UT + 6");
    EXPECT_EQ(systemZoneStunden(systemZoneText(5.5L)), 6);
}

// Hours wrap at 24, so 24.5 shows as 00:30:00. Seconds are cut, so 23.99999 stays at 23:59:59 and
// never shows 24:00:00, while 12:34:56 built from its parts must not fall to 55.
TEST(SystemtaktTexte, SiderealTime) {
    const struct {
        long double stunden;
        const char* text;
    } cases[] = {
        {0, "00:00:00"},     {6.5L, "06:30:00"},  {23.99999L, "23:59:59"},
        {24.0L, "00:00:00"}, {24.5L, "00:30:00"}, {12 + 34 / 60.0L + 56 / 3600.0L, "12:34:56"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sternzeitText(c.stunden), c.text) << static_cast<double>(c.stunden);
    }
}

struct SystemtaktTest : SkriptFixture {};

// One tick from the fixture's start must fill the whole PC side. Ten degrees east put local
// sidereal time 40 minutes ahead of Greenwich, which turns 06:04 there into 06:44 here.
TEST_F(SystemtaktTest, TheTickShowsThePcSideAndKeepsItsValues) {
    platform.advance(500ms); // 21.06.2001, a Thursday, 14:05:09.5 in summer time
    VantiroDef& v = V();
    EXPECT_EQ(p->SDatumLabel.text(), "21.06.2001 (Do)");
    EXPECT_EQ(p->SZeitLabel.text(), "14:05:09");
    EXPECT_EQ(p->SZoneLabel.text(), "MESZ");
    EXPECT_EQ(p->SOrtLabel.text(), "Hamburg");
    EXPECT_EQ(p->SPhiLabel.text(), cp("53° 36' 00\" Nord"));
    EXPECT_EQ(p->SLambdaLabel.text(), cp("010° 00' 00\" Ost"));
    EXPECT_EQ(v.SystemJahr, 2001);
    EXPECT_EQ(v.SystemMonat, 6);
    EXPECT_EQ(v.SystemTag, 21);
    // The clock stands at 9.5 seconds, but the kept hours are built from whole seconds, so they
    // agree exactly with the time on the label.
    EXPECT_EQ(v.SystemStunden, 14 + 5 / 60.0L + 9 / 3600.0L);
    // 12:05 UT at 10° east: local sidereal time 06:44 (from the IAU formula for GMST).
    EXPECT_EQ(p->SSternzeitLabel.text().substr(0, 5), "06:44") << p->SSternzeitLabel.text();
    // The solstice: the Sun near 6 h and +23.4°.
    EXPECT_NEAR(static_cast<double>(v.SonneRekt), 6.0, 0.1);
    EXPECT_NEAR(static_cast<double>(v.SonneDekl), 23.44, 0.05);
    // Wide bounds are enough for the Moon: its declination never reaches 30° either way. The check
    // against zero below tells a computed place from a field that was never filled.
    EXPECT_GE(v.MondRekt, 0);
    EXPECT_LT(v.MondRekt, 24);
    EXPECT_LE(std::fabs(v.MondDekl), 30);
    EXPECT_NE(v.MondRekt, 0);
}

TEST_F(SystemtaktTest, WeekdaysAndYears) {
    const struct {
        int jahr, monat, tag;
        const char* text;
    } cases[] = {
        {2001, 6, 24, "24.06.2001 (So)"}, {2001, 6, 25, "25.06.2001 (Mo)"},
        {2001, 6, 26, "26.06.2001 (Di)"}, {2001, 6, 27, "27.06.2001 (Mi)"},
        {2001, 6, 28, "28.06.2001 (Do)"}, {2001, 6, 29, "29.06.2001 (Fr)"},
        {2001, 6, 30, "30.06.2001 (Sa)"}, {1999, 12, 31, "31.12.1999 (Fr)"},
        {2000, 1, 1, "01.01.2000 (Sa)"},  {2090, 3, 5, "05.03.2090 (So)"},
    };
    for (const auto& c : cases) {
        // The cases jump backwards as well as forwards, so the date must come from the clock on
        // each tick and cannot be counted on from the last one. Half a second after 23:59:58 is
        // still the same day.
        platform.setClock(c.jahr, c.monat, c.tag, 23, 59, 58);
        platform.advance(500ms);
        EXPECT_EQ(p->SDatumLabel.text(), c.text);
        EXPECT_EQ(V().SystemJahr, c.jahr);
    }
}

// Summer time adds one hour before the text is chosen: zone 1 becomes 2 and shows MESZ, zone -1
// becomes 0 and shows UT.
TEST_F(SystemtaktTest, EffectiveZoneOnTheLabel) {
    const struct {
        long double zeitzone;
        bool sommerzeit;
        const char* text;
    } cases[] = {
        {1, true, "MESZ"},
        {-1, true, "UT"},
        {3, false, "UT + 3"},
        {1, false, "MEZ"},
    };
    for (const auto& c : cases) {
        V().Zeitzone = c.zeitzone;
        V().Sommerzeit = c.sommerzeit;
        platform.advance(500ms);
        EXPECT_EQ(p->SZoneLabel.text(), c.text);
    }
}

TEST_F(SystemtaktTest, TheCountBoxComesOnceAndTheClockRunsUnderIt) {
    V().BahnelementAnzahl = 3;
    // The box stays open for three virtual seconds, during which the timer goes on firing. It
    // opens at 14:05:09.5, so the label reaches 14:05:12. The ticks that run under the open box
    // must not open a second one.
    platform.timeInBox = 3000ms;
    platform.advance(500ms);
    EXPECT_EQ(infoBoxes(), std::vector<std::string>{"Es wurden 3 Bahnelemente eingelesen"});
    EXPECT_EQ(p->SZeitLabel.text(), "14:05:12"); // ticks ran while the box was open
    // Ten more tick periods, to show that the message does not come back once the box is closed.
    platform.advance(5000ms);
    EXPECT_EQ(infoBoxes().size(), 1U);
    EXPECT_TRUE(V().BahnelementMeldungGezeigt);
}

// An empty list is reported too, with the count 0, instead of being passed over.
TEST_F(SystemtaktTest, TheCountOfNoElementsIsZero) {
    platform.advance(500ms);
    EXPECT_EQ(infoBoxes(), std::vector<std::string>{"Es wurden 0 Bahnelemente eingelesen"});
}

// DatumFormZiel picks the pair of labels that the tick refreshes: S for start, P for stop. Until
// it is set, changed dates in V() stay off the labels.
TEST_F(SystemtaktTest, ScheduleLabelsFollowOnlyTheDialogLastOpened) {
    VantiroDef& v = V();
    const std::string start = p->StartDatumLabel.text() + " " + p->StartZeitLabel.text();
    const std::string stop = p->StopDatumLabel.text() + " " + p->StopZeitLabel.text();
    // Year, month, day, hours, minutes and seconds stand in one string without separators:
    // 20020304050607 is shown as 04.03.2002 and 05:06:07.
    v.StartTermin = "20020304050607";
    v.StopTermin = "20030405060708";
    platform.advance(500ms);
    EXPECT_EQ(p->StartDatumLabel.text() + " " + p->StartZeitLabel.text(), start);
    EXPECT_EQ(p->StopDatumLabel.text() + " " + p->StopZeitLabel.text(), stop);
    v.DatumFormZiel = 'S';
    platform.advance(500ms);
    EXPECT_EQ(p->StartDatumLabel.text(), "04.03.2002");
    EXPECT_EQ(p->StartZeitLabel.text(), "05:06:07");
    EXPECT_EQ(p->StopDatumLabel.text() + " " + p->StopZeitLabel.text(), stop);
    v.DatumFormZiel = 'P';
    platform.advance(500ms);
    EXPECT_EQ(p->StopDatumLabel.text(), "05.04.2003");
    EXPECT_EQ(p->StopZeitLabel.text(), "06:07:08");
}

} // namespace
} // namespace vantiro
