/*
 * Checks the state a program start builds before and after the settings file is read.
 * startwerteSetzen derives the defaults from the date and time texts it is given, so the tests
 * pass fixed ones and do not depend on the clock. programmVerzeichnisSetzen then names the folder
 * and einstellungenLesen lets a stored record replace the defaults; without a file they stay. The
 * text helpers for dates and times are checked on their own.
 */
#include "app/Start.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

TEST(Startwerte, DefaultsWithoutSettingsFile) {
    testing::TempDir dir;
    VantiroDef v;
    startwerteSetzen(v, "21.06.2001", "14:05:09");
    programmVerzeichnisSetzen(v, dir.path().string());
    einstellungenLesen(v);
    EXPECT_EQ(v.OrtName, "Hamburg");
    EXPECT_EQ(v.Laenge, -10.0L);
    EXPECT_EQ(v.Breite, 53.6L); // the extended value nearest to 53.6, not the double one
    EXPECT_NE(v.Breite, static_cast<long double>(53.6));
    EXPECT_EQ(v.Zeitzone, 1.0L);
    EXPECT_EQ(v.StartBefehl, "");
    EXPECT_EQ(v.StopBefehl, "");
    EXPECT_TRUE(v.StartVerbinden);
    EXPECT_TRUE(v.StopTrennen);
    EXPECT_FALSE(v.AutoStartStopAktiv);
    // Date and time are joined as year, month, day, hour, minute, second; the stop time is the
    // last second of the same day.
    EXPECT_EQ(v.StartTermin, "20010621140509");
    EXPECT_EQ(v.StopTermin, "20010621235959");
    EXPECT_TRUE(v.Sommerzeit);
    EXPECT_EQ(v.OrtNummer, 1);
    EXPECT_EQ(v.KoordRekt, 12.0L);
    EXPECT_EQ(v.KoordDekl, 10.0L);
    EXPECT_EQ(v.KometIntervall, 600000U);
    EXPECT_EQ(v.KometIndex, 0);
    EXPECT_TRUE(v.TeleskopAuftraege.leer());
    EXPECT_FALSE(v.TeleskopVerbunden);
    EXPECT_EQ(v.ProgrammVerzeichnis, dir.dir());
    EXPECT_FALSE(dir.exists(kIniDateiName)); // nothing is written at start-up
    // The in-memory record holds the defaults.
    EXPECT_EQ(decodeIniSatz(v.IniSatz).OrtName, "Hamburg");
}

// The month alone decides, April to October inclusive: 31.03. is still off and 01.04. on, 31.10.
// still on and 01.11. off.
TEST(Startwerte, DaylightSavingFollowsTheStartMonth) {
    const struct {
        const char* date;
        bool sommerzeit;
    } cases[] = {{"31.03.2001", false},
                 {"01.04.2001", true},
                 {"31.10.2001", true},
                 {"01.11.2001", false},
                 {"15.01.2001", false}};
    for (const auto& c : cases) {
        VantiroDef v;
        startwerteSetzen(v, c.date, "12:00:00");
        EXPECT_EQ(v.Sommerzeit, c.sommerzeit) << c.date;
    }
}

// The limit lies between 90 and 91: years above 90 become 19xx, the others 20xx, so 90 gives 2090.
// A four-digit year stays as it is.
TEST(Startwerte, TwoDigitYearsAreWidenedAgainstNinety) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"21.06.91", "21.06.1991"},
                 {"21.06.90", "21.06.2090"},
                 {"21.06.01", "21.06.2001"},
                 {"21.06.99", "21.06.1999"},
                 {"21.06.2001", "21.06.2001"}};
    for (const auto& c : cases) {
        EXPECT_EQ(datumTextErweitern(c.in), c.out) << c.in;
    }
    VantiroDef v;
    // The defaults apply the widening themselves, so a caller may pass a short date.
    startwerteSetzen(v, "21.06.91", "01:02:03");
    EXPECT_EQ(v.StartTermin, "19910621010203");
}

TEST(Startwerte, SettingsFileOverridesTheDaylightSavingRule) {
    testing::TempDir dir;
    VantiroDef first;
    startwerteSetzen(first, "15.01.2001", "08:00:00");
    programmVerzeichnisSetzen(first, dir.dir());
    // The opposite of what the rule gives for January, so the stored value can be told from a
    // computed one.
    first.Sommerzeit = true;
    einstellungenSchreiben(first);

    VantiroDef second;
    startwerteSetzen(second, "15.01.2002", "08:00:00");
    programmVerzeichnisSetzen(second, dir.dir());
    // Checked before reading, to show that the true found afterwards comes from the file.
    EXPECT_FALSE(second.Sommerzeit);
    einstellungenLesen(second);
    EXPECT_TRUE(second.Sommerzeit);
    EXPECT_EQ(second.StartTermin, "20010115080000"); // the stored time, not today's
}

TEST(Startwerte, DateAndTimeTexts) {
    EXPECT_EQ(datumText(2001, 6, 1), "01.06.2001");
    // The arguments run year, month, day and the text the other way round. A year below 1000 is
    // filled up to four digits.
    EXPECT_EQ(datumText(999, 12, 31), "31.12.0999");
    EXPECT_EQ(zeitText(0, 5, 9), "00:05:09");
}

} // namespace
} // namespace vantiro
