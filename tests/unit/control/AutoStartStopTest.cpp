/*
 * Exercises the timed start and stop of the telescope link and the two dialogs that set it up,
 * with a PC clock that the tests set or advance themselves. One group calls AutoStartStopPruefen
 * directly and reads what reached the port. Another lets virtual time run against a simulated
 * telescope, so that the program's own ticks make the check. The groups meet in the settings
 * behind V(): the dialogs store times, flags and commands there, and the schedule acts on them. A
 * time is a text of fourteen characters from year to second, so the order of two texts is the
 * order of the times.
 */
#include "tests/unit/control/AutomatikFixture.h"

#include "app/Start.h"
#include "control/AutoStartStop.h"
#include "tests/unit/control/LinkFixture.h"
#include "text/Cp1252.h"

namespace vantiro {
namespace {

using text::cp;

// The schedule with both commands sent over an open link, so that every start and stop shows as
// a write: "S" for the start command, "P" for the stop command.
struct Zeitplan : AutomatikFixture {
    // The base set-up has to run first, because it starts the program whose panel and settings the
    // rest changes. With StartVerbinden and StopTrennen off, a due time sends its command instead
    // of connecting or disconnecting, which keeps the link open throughout a test.
    void SetUp() override {
        AutomatikFixture::SetUp();
        verbunden();
        VantiroDef& v = V();
        v.StartVerbinden = false;
        v.StopTrennen = false;
        v.StartBefehl = "S";
        v.StopBefehl = "P";
        v.AutoStartStopAktiv = true;
    }
    // Changes the two times only. The marks AutoStartErfolgt and AutoStopErfolgt stay as they are,
    // which the test with new times after both have fired depends on.
    void termine(const std::string& start, const std::string& stop) {
        V().StartTermin = start;
        V().StopTermin = stop;
    }
    // One schedule check at that PC time on 21.06.2001; what it wrote.
    std::string um(int h, int m, int s, int jahr = 2001) {
        // The clock is set and the old writes are dropped before the check, so the result belongs
        // to this one moment. The writes are joined without a separator: a start and a stop in the
        // same check read "SP", and the order of the letters is the order of sending.
        platform.setClock(jahr, 6, 21, h, m, s);
        port.writes.clear();
        AutoStartStopPruefen(*p);
        std::string out;
        for (const auto& w : port.writes) {
            out += w;
        }
        return out;
    }
};

// The window runs from 14:10:00 to 14:20:00 with both end seconds inside. One second before it
// nothing happens, and one second after it the lamp's timer is off again. The check at 14:15:00 is
// silent because AutoStartErfolgt is already set.
TEST_F(Zeitplan, StartOnceInsideTheWindowThenStopOnceAtItsEnd) {
    termine("20010621141000", "20010621142000");
    EXPECT_EQ(um(14, 9, 59), "");
    EXPECT_FALSE(p->ActionShapeTimer.enabled());
    EXPECT_EQ(um(14, 10, 0), "S");
    EXPECT_TRUE(p->ActionShapeTimer.enabled());
    EXPECT_TRUE(V().AutoStartErfolgt);
    EXPECT_EQ(um(14, 15, 0), "");
    EXPECT_EQ(um(14, 20, 0), "P");
    EXPECT_TRUE(p->ActionShapeTimer.enabled()); // the stop second is still inside
    EXPECT_TRUE(V().AutoStopErfolgt);
    EXPECT_EQ(um(14, 20, 1), "");
    EXPECT_FALSE(p->ActionShapeTimer.enabled());
}

// With the start at 15:00 and the stop at 14:00 there is no moment that is both at or after the
// start and at or before the stop. The four hours cover the time before both, each of the two
// exactly, and the time after both.
TEST_F(Zeitplan, StartLaterThanStopNeverFiresNorBlinks) {
    termine("20010621150000", "20010621140000");
    for (int h : {13, 14, 15, 16}) {
        EXPECT_EQ(um(h, 0, 0), "") << h;
        EXPECT_FALSE(p->ActionShapeTimer.enabled()) << h;
    }
    EXPECT_FALSE(V().AutoStartErfolgt);
    EXPECT_FALSE(V().AutoStopErfolgt);
}

// The start second itself need not be met: at 14:05:09 the start time of midnight is long past,
// but the window is still open, so the check catches up.
TEST_F(Zeitplan, AlreadyInsideTheWindowTheFirstCheckStarts) {
    termine("20010621000000", "20010621235959");
    EXPECT_EQ(um(14, 5, 9), "S");
}

// At 14:10:00 both are due in a single check. The start goes out first and the stop follows at
// once, without waiting for another tick.
TEST_F(Zeitplan, FirstCheckOnTheStopSecondStartsAndStops) {
    termine("20010621140000", "20010621141000");
    EXPECT_EQ(um(14, 10, 0), "SP");
}

// The checks fall at 14:05 and 14:25, on either side of the window from 14:10 to 14:20. The missed
// start is not made up for, and no stop command goes out on its own either.
TEST_F(Zeitplan, ClockJumpingPastTheStopBeforeTheStartFiresNothing) {
    termine("20010621141000", "20010621142000");
    EXPECT_EQ(um(14, 5, 0), "");
    EXPECT_EQ(um(14, 25, 0), "");
    EXPECT_EQ(um(14, 30, 0), "");
    EXPECT_FALSE(V().AutoStartErfolgt);
    EXPECT_FALSE(p->ActionShapeTimer.enabled());
}

// Both marks are set by the check at 14:10:00. Neither new times nor disarming and arming again
// clears them, so the second window from 15:00 to 16:00 sends nothing. The lamp depends on the
// window and not on the marks, which is why it blinks all the same.
TEST_F(Zeitplan, AfterBothFiredNewTimesStartNothingInThisRun) {
    termine("20010621140000", "20010621141000");
    EXPECT_EQ(um(14, 10, 0), "SP");
    termine("20010621150000", "20010621160000");
    p->StartStopButton.click(); // "Aus"
    p->StartStopButton.click(); // "Ein" again
    ASSERT_TRUE(V().AutoStartStopAktiv);
    EXPECT_EQ(um(15, 0, 0), "");
    EXPECT_EQ(um(15, 30, 0), "");
    EXPECT_EQ(um(16, 0, 0), "");
    EXPECT_TRUE(p->ActionShapeTimer.enabled()); // the lamp still blinks inside the window
}

// The year is filled to four places with blanks, not zeros. A blank sorts before the digits, so "
// 999" comes before "1000" and the text order still matches the order in time. The start in 999
// therefore counts as past in 2001, and the check at 14:00 sends "S".
TEST_F(Zeitplan, AYearBelow1000OrdersBeforeEveryFourDigitYear) {
    EXPECT_EQ(terminText(999, 1, 2, 3, 4, 5), " 99901020304"
                                              "05");
    EXPECT_EQ(terminText(5, 12, 31, 23, 59, 59), "   51231235959");
    termine(terminText(999, 1, 1, 0, 0, 0), "20010621235959");
    EXPECT_EQ(um(14, 0, 0), "S");
}

// The same blank-filled year as a stop time sorts before the clock's 2001, so the window is closed
// although its start at midnight has passed.
TEST_F(Zeitplan, AStopInAYearBelow1000IsLongPassed) {
    termine("20010621000000", terminText(999, 12, 31, 23, 59, 59));
    EXPECT_EQ(um(14, 0, 0), "");
    EXPECT_FALSE(p->ActionShapeTimer.enabled());
}

// The start counts as done even when its command fails. Otherwise each following check inside the
// window would try again and raise another box; here the second check, one second later, leaves
// the count at one.
TEST_F(Zeitplan, FailedStartIsNotRetried) {
    V().StartBefehl = ""; // cannot be written
    termine("20010621140000", "20010621150000");
    EXPECT_EQ(um(14, 0, 0), "");
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"Kommunikationsfehler"});
    EXPECT_EQ(um(14, 0, 1), "");
    EXPECT_EQ(errorBoxes().size(), 1U);
    EXPECT_EQ(um(15, 0, 0), "P"); // the stop still follows the (failed) start
}

// The whole road on the system tick, against the simulated telescope in virtual time: the start
// connects, the stop disconnects.
struct ZeitplanAmTakt : SimFixture {
    // The headless clock starts at 21.06.2001 14:05:09.
    void SetUp() override {
        // Two seconds after the clock's beginning the start is due, and two seconds after that the
        // stop. The tests below add up their advances from 14:05:09 to land between these moments.
        VantiroDef& v = V();
        v.StartTermin = "20010621140511";
        v.StopTermin = "20010621140513";
        p->StartStopButton.click(); // "Ein"
    }
    // Looks for the command at any place in the list, because a connect or a poll sends other
    // commands around it.
    bool hat(const std::vector<std::string>& befehle, const std::string& b) {
        return std::find(befehle.begin(), befehle.end(), b) != befehle.end();
    }
};

// After 1.5 seconds the clock stands at 14:05:10.5, just short of the start. The steps that follow
// stop at half seconds too, so that no expectation hangs on which timer runs first on a full
// second.
TEST_F(ZeitplanAmTakt, StartConnectsAndStopDisconnects) {
    platform.advance(std::chrono::milliseconds(1500));
    EXPECT_FALSE(V().TeleskopVerbunden);
    EXPECT_TRUE(neueBefehle().empty());
    EXPECT_FALSE(p->ActionShapeTimer.enabled());

    platform.advance(std::chrono::milliseconds(1000)); // 14:05:11.5
    EXPECT_TRUE(V().TeleskopVerbunden);
    const auto verbinden = neueBefehle();
    ASSERT_FALSE(verbinden.empty());
    // The first thing a connect sends is the single control byte 0x06, before the commands that
    // begin with a colon.
    EXPECT_EQ(verbinden.front(), "\x06");
    EXPECT_TRUE(p->ActionShapeTimer.enabled());

    platform.advance(std::chrono::milliseconds(1000)); // the telescope tick polls
    EXPECT_TRUE(hat(neueBefehle(), ":GT#"));

    platform.advance(std::chrono::milliseconds(1000)); // 14:05:13.5
    EXPECT_FALSE(V().TeleskopVerbunden);
    const auto trennen = neueBefehle();
    ASSERT_FALSE(trennen.empty());
    // ":U#" has to be the last command: once the link is given up, nothing more may follow it.
    EXPECT_EQ(trennen.back(), ":U#");

    // A quiet minute shows that the polling has ended with the link and that the schedule neither
    // connects again nor repeats its stop.
    platform.advance(std::chrono::minutes(1));
    EXPECT_TRUE(neueBefehle().empty());
    EXPECT_FALSE(p->ActionShapeTimer.enabled());
    EXPECT_TRUE(errorBoxes().empty());
}

// After 2.6 seconds it is 14:05:11.6: the start has fired and the stop at 14:05:13 is still to
// come, so disarming falls between the two. The lamp keeps blinking even after the window has
// closed, because switching its timer off is part of the check that no longer acts.
TEST_F(ZeitplanAmTakt, DisarmedNothingFiresAndTheLampGoesOnBlinking) {
    platform.advance(std::chrono::milliseconds(2600));
    ASSERT_TRUE(V().TeleskopVerbunden);
    p->StartStopButton.click(); // "Aus"
    EXPECT_EQ(p->StartStopButton.text(), "Aus");
    const tk::Color vorher = p->ActionShape.color();
    // Half a second is one interval of the lamp, so the colour changes exactly once. A full second
    // would bring the old colour back and the comparison would fail.
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_NE(p->ActionShape.color(), vorher);
    platform.advance(std::chrono::minutes(1));
    EXPECT_TRUE(V().TeleskopVerbunden); // no stop while disarmed
    EXPECT_TRUE(p->ActionShapeTimer.enabled());
}

// A box of the start lets ticks run underneath; none of them starts a second time.
TEST_F(ZeitplanAmTakt, TicksUnderTheStartsErrorBoxDoNotStartAgain) {
    // A port that cannot be opened: the connect's error box.
    F().ComPortForm->PortComboBox.setItems({"COM7"});
    F().ComPortForm->PortComboBox.setItemIndex(0);
    V().BahnelementMeldungGezeigt = true; // the connect's box is the first one
    // The box stays open for three virtual seconds, from the start at 14:05:11 to about 14:05:14.
    // The ticks in that time find the start still unfinished, and a mark set only after the
    // connect had returned would let them raise a second box.
    platform.timeInBox = std::chrono::seconds(3);
    platform.advance(std::chrono::seconds(5));
    EXPECT_EQ(errorBoxes().size(), 1U);
    EXPECT_FALSE(V().TeleskopVerbunden);
}

// Armed by the settings file with the PC clock already inside the window when the program starts.
struct ZeitplanBeimStart : ProgrammFixture {
    // The simulator's clock counts in UTC: 12:05:09 there is the same moment as 14:05:09 on a PC
    // two hours ahead.
    std::shared_ptr<sim::ManualClock> uhr =
        std::make_shared<sim::ManualClock>(sim::utcTime(2001, 6, 21, 12, 5, 9));
    // Declared after the clock because members are initialised in the order of their declaration
    // and the port takes the clock at its construction.
    sim::SimulatorPort port{uhr, sim::EngineConfig{}};

    // The program must go before the port it uses. Members of this struct are destroyed before
    // those of the base, so without the reset the program would outlive its port.
    ~ZeitplanBeimStart() override { programm.reset(); }
    // Vantiro.ini with the schedule armed, written before the program starts.
    void einstellungen(const std::string& start, const std::string& stop) {
        // A settings record of its own, since no program is running yet. It first gets the start
        // values and the test's directory, so the file differs from a fresh one only in the two
        // times and the armed flag, and it is written where the program will look for it.
        VantiroDef v;
        startwerteSetzen(v, "21.06.2001", "14:05:09");
        programmVerzeichnisSetzen(v, dir.path().string());
        v.StartTermin = start;
        v.StopTermin = stop;
        v.AutoStartStopAktiv = true;
        einstellungenSchreiben(v);
    }
};

// The window from 12:00 to 18:00 is open when the program comes up. Starting only restores the
// armed state on the button; the connect waits for the first tick, which half a second is enough
// to bring.
TEST_F(ZeitplanBeimStart, TheFirstTickInsideTheWindowConnects) {
    einstellungen("20010621120000", "20010621180000"); // the clock stands at 14:05:09
    starten(port);
    EXPECT_EQ(p->StartStopButton.text(), "Ein");
    EXPECT_FALSE(V().TeleskopVerbunden);
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(V().AutoStartErfolgt);
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_TRUE(p->ActionShapeTimer.enabled());
    EXPECT_TRUE(errorBoxes().empty());
}

using Lampen = AutomatikFixture;

// One button toggles both ways, so two clicks have to lead back to the first state. Text, colour
// and flag are compared each time because they must change together.
TEST_F(Lampen, ArmingAndDisarmingShowTheStateOnButtonAndLamp) {
    EXPECT_EQ(p->StartStopButton.text(), "Aus");
    EXPECT_EQ(p->StartStopShape.color(), tk::kRed);
    p->StartStopButton.click();
    EXPECT_TRUE(V().AutoStartStopAktiv);
    EXPECT_EQ(p->StartStopButton.text(), "Ein");
    EXPECT_EQ(p->StartStopShape.color(), tk::kGreen);
    p->StartStopButton.click();
    EXPECT_FALSE(V().AutoStartStopAktiv);
    EXPECT_EQ(p->StartStopButton.text(), "Aus");
    EXPECT_EQ(p->StartStopShape.color(), tk::kRed);
}

// The lamp turns yellow after 0.5 seconds, black after 1.0 and yellow again after 1.5. It is
// stopped on yellow on purpose: black is also its first colour, so a lamp that was reset could not
// be told from one that kept its state.
TEST_F(Lampen, ActionLampBlinksEveryHalfSecondAndKeepsItsColourWhenStopped) {
    EXPECT_EQ(p->ActionShape.color(), tk::kBlack);
    p->ActionShapeTimer.setEnabled(true);
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(p->ActionShape.color(), tk::kYellow);
    platform.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(p->ActionShape.color(), tk::kBlack);
    platform.advance(std::chrono::milliseconds(500));
    p->ActionShapeTimer.setEnabled(false);
    platform.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(p->ActionShape.color(), tk::kYellow);
}

// No time passes between the clicks, so no tick runs and the timer can only be changed by the
// button itself.
TEST_F(Lampen, DisarmingLeavesTheBlinkingAsItIs) {
    p->ActionShapeTimer.setEnabled(true);
    p->StartStopButton.click();
    p->StartStopButton.click();
    EXPECT_TRUE(p->ActionShapeTimer.enabled());
}

// The date dialog of the two schedule times.
using DatumDialog = AutomatikFixture;

// The year spinner reaches down to 0, which is no calendar year; a test further down shows what
// happens there. The month names are compared through cp because the controls hold their texts in
// Windows-1252, where the umlaut is one byte.
TEST_F(DatumDialog, LooksAsItShould) {
    TDatumForm& d = datum();
    EXPECT_FALSE(d.hasCloseBox());
    EXPECT_TRUE(d.stayOnTop());
    EXPECT_EQ(d.UpDownJahr.min(), 0);
    EXPECT_EQ(d.UpDownJahr.max(), 3000);
    EXPECT_EQ(d.StundenUpDown.max(), 23);
    EXPECT_EQ(d.MinutenUpDown.max(), 59);
    EXPECT_EQ(d.SekundenUpDown.max(), 59);
    ASSERT_EQ(d.MonatComboBox.items().size(), 12U);
    EXPECT_EQ(d.MonatComboBox.items()[0], "Januar");
    EXPECT_EQ(d.MonatComboBox.items()[2], cp("März"));
    EXPECT_EQ(d.MonatComboBox.items()[11], "Dezember");
    EXPECT_EQ(d.UhrzeitLabel.text(), "Uhrzeit");
}

// One dialog serves both times. DatumFormZiel remembers which button opened it, 'S' for the start
// and 'P' for the stop, and "OK" writes to that one only. The month list counts from 0, so June is
// 5, and the fields show numbers without leading zeros: "05" becomes "5".
TEST_F(DatumDialog, TimeButtonsFillTheDialogForTheirTime) {
    V().StartTermin = "20010621140509";
    V().StopTermin = "20011224235958";
    TDatumForm& d = datum();
    p->StartZeitButton.click();
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(d.caption(), "Startzeit festlegen");
    EXPECT_EQ(V().DatumFormZiel, 'S');
    EXPECT_EQ(d.Kalender.date(), (tk::MonthCalendar::Date{2001, 6, 21}));
    EXPECT_EQ(d.JahrEdit.text(), "2001");
    EXPECT_EQ(d.MonatComboBox.itemIndex(), 5);
    EXPECT_EQ(d.MonatComboBox.text(), "Juni");
    EXPECT_EQ(d.StundeEdit.text(), "14");
    EXPECT_EQ(d.MinutenEdit.text(), "5");
    EXPECT_EQ(d.SekundenEdit.text(), "9");

    // Pressed again while the dialog is open: filled anew, for the other time.
    p->StopZeitButton.click();
    EXPECT_EQ(d.caption(), "Stopzeit festlegen");
    EXPECT_EQ(V().DatumFormZiel, 'P');
    EXPECT_EQ(d.Kalender.date(), (tk::MonthCalendar::Date{2001, 12, 24}));
    EXPECT_EQ(d.StundeEdit.text(), "23");
    d.OKButton.click();
    EXPECT_FALSE(d.visible());
    EXPECT_EQ(V().StopTermin, "20011224235958");
    EXPECT_EQ(V().StartTermin, "20010621140509");
}

// The dialog is filled year first, then month, then day, so it can pass through a date that does
// not exist. From 31.01. to 30.04. the month moves while the day is still 31. Such a step must
// neither fail nor spoil the final date.
TEST_F(DatumDialog, FillingPassesThroughDatesThatDoNotExist) {
    TDatumForm& d = datum();
    const struct {
        const char* vorher; // what the calendar showed
        const char* termin;
        tk::MonthCalendar::Date erwartet;
    } faelle[] = {
        {"20010131000000", "20010430120000", {2001, 4, 30}}, // 31.04 on the way
        {"20010331000000", "20010215120000", {2001, 2, 15}}, // 31.02 on the way
        {"20240229000000", "20230228120000", {2023, 2, 28}}, // 29.02.2023 on the way
        {"20010615000000", "20010731120000", {2001, 7, 31}}, // 15.07, then the 31st
    };
    for (const auto& f : faelle) {
        // The first press puts the calendar on the old date and the second, with the dialog still
        // open, moves it to the new one. "OK" without a change must then give back the same text.
        V().StartTermin = f.vorher;
        p->StartZeitButton.click();
        V().StartTermin = f.termin;
        p->StartZeitButton.click();
        EXPECT_EQ(d.Kalender.date(), f.erwartet) << f.termin;
        d.OKButton.click();
        EXPECT_EQ(V().StartTermin, f.termin);
    }
}

TEST_F(DatumDialog, CancelChangesNeitherTheTimeNorItsLabels) {
    V().StartTermin = "20010621140509";
    V().StopTermin = "20011224235958";
    p->StartTerminZeigen(); // as the panel shows them at its creation
    p->StopTerminZeigen();
    const struct {
        tk::Button& knopf;
        const std::string& termin;
        // References, so that the comparisons after "Cancel" read the live setting and the live
        // labels and not values from when the table was built.
        tk::Label &datum, &zeit;
    } faelle[] = {
        {p->StartZeitButton, V().StartTermin, p->StartDatumLabel, p->StartZeitLabel},
        {p->StopZeitButton, V().StopTermin, p->StopDatumLabel, p->StopZeitLabel},
    };
    TDatumForm& d = datum();
    for (const auto& f : faelle) {
        // The texts are copied before anything is clicked, because the table's entries follow the
        // program.
        const std::string termin = f.termin;
        const std::string datumText = f.datum.text();
        const std::string zeitText = f.zeit.text();
        f.knopf.click();
        d.Kalender.pick({2002, 1, 1});
        d.StundenUpDown.step(1);
        d.CancelButton.click();
        EXPECT_FALSE(d.visible());
        // Ticks run for half a second after the dialog has closed, so a label refreshed late would
        // be noticed as well.
        platform.advance(std::chrono::milliseconds(500));
        EXPECT_EQ(f.termin, termin);
        EXPECT_EQ(f.datum.text(), datumText) << termin;
        EXPECT_EQ(f.zeit.text(), zeitText) << termin;
    }
    EXPECT_EQ(p->StartDatumLabel.text(), "21.06.2001");
    EXPECT_EQ(p->StopZeitLabel.text(), "23:59:58");
}

// Choosing a month keeps the day, so the 3rd of June becomes the 3rd of March. Each spinner moves
// from the stored time: 14 + 1 = 15, 5 - 1 = 4 and 9 - 1 = 8, which gives 150408 with the zeros
// filled in.
TEST_F(DatumDialog, OKTakesTheDayFromTheCalendarAndTheTimeFromTheSpinners) {
    V().StartTermin = "20010621140509";
    TDatumForm& d = datum();
    p->StartZeitButton.click();
    d.Kalender.pick({2001, 6, 3});
    d.MonatComboBox.select(2); // März
    EXPECT_EQ(d.MonatComboBox.text(), cp("März"));
    d.StundenUpDown.step(1);
    d.MinutenUpDown.step(-1);
    d.SekundenUpDown.step(-1);
    d.OKButton.click();
    EXPECT_EQ(V().StartTermin, "20010303150408");
}

// "OK" takes the year from the calendar, and typing alone does not move the calendar. A spinner
// click does: it reads the typed 2005, adds one and sets the calendar to 2006, while month and day
// stay.
TEST_F(DatumDialog, AYearTypedIsTakenOnlyWithASpinnerClick) {
    V().StartTermin = "20010621140509";
    TDatumForm& d = datum();
    p->StartZeitButton.click();
    d.JahrEdit.setText("2005");
    d.OKButton.click();
    EXPECT_EQ(V().StartTermin, "20010621140509");

    p->StartZeitButton.click();
    d.JahrEdit.setText("2005");
    d.UpDownJahr.step(1); // counts on from what is typed
    EXPECT_EQ(d.JahrEdit.text(), "2006");
    d.OKButton.click();
    EXPECT_EQ(V().StartTermin, "20060621140509");
}

// Unlike the year, the typed time counts at "OK" without a spinner click. The rows build on each
// other: " +9" is read as 9, "75" is held at 59 and "-3" at 0, and the next row's "x" and "" then
// keep that 9 and 59 while the seconds become 30.
TEST_F(DatumDialog, TheTimeIsWhatIsTypedIntoTheSpinnersFields) {
    V().StartTermin = "20010621140509";
    TDatumForm& d = datum();
    const struct {
        const char *stunde, *minute, *sekunde;
        const char* termin;
    } faelle[] = {
        {"7", "42", "0", "20010621074200"},
        {" +9", "75", "-3", "20010621095900"}, // bounded by the spinners' ranges
        {"x", "", "30", "20010621095930"},     // no number: the last position stays
    };
    p->StartZeitButton.click();
    for (const auto& f : faelle) {
        d.StundeEdit.setText(f.stunde);
        d.MinutenEdit.setText(f.minute);
        d.SekundenEdit.setText(f.sekunde);
        d.OKButton.click();
        EXPECT_EQ(V().StartTermin, f.termin) << f.stunde << ":" << f.minute << ":" << f.sekunde;
    }
}

// One step down from 1000 gives 999, stored with a leading blank, and opening the dialog again
// must read that blank-filled year back. At 0 the field shows the number but the calendar stays on
// 999, and a further step stays at 0 instead of jumping to 3000.
TEST_F(DatumDialog, YearSpinnerBelowOneLeavesTheCalendarAndYear999IsBlankFilled) {
    V().StartTermin = "10000621140509";
    TDatumForm& d = datum();
    p->StartZeitButton.click();
    d.UpDownJahr.step(-1);
    d.OKButton.click();
    EXPECT_EQ(V().StartTermin, " 9990621140509");

    p->StartZeitButton.click();
    EXPECT_EQ(d.Kalender.date().year, 999);
    d.UpDownJahr.setPosition(1);
    d.UpDownJahr.step(-1); // 0: no such year
    EXPECT_EQ(d.JahrEdit.text(), "0");
    EXPECT_EQ(d.Kalender.date().year, 999);
    d.UpDownJahr.step(-1); // no wrap
    EXPECT_EQ(d.JahrEdit.text(), "0");
}

// The first opening leaves 21.06.2001 14:05:09 in the dialog. The unreadable text changes none of
// that, so the dialog opens with the earlier values and "OK" replaces the bad text by a proper
// time.
TEST_F(DatumDialog, AStoredTimeThatIsNoNumberStillOpensTheDialog) {
    V().StartTermin = "20010621140509";
    p->StartZeitButton.click();
    datum().CancelButton.click();
    V().StartTermin = "kaputt";
    p->StartZeitButton.click();
    EXPECT_TRUE(datum().visible());
    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_EQ(datum().Kalender.date(), (tk::MonthCalendar::Date{2001, 6, 21}));
    datum().OKButton.click();
    EXPECT_EQ(V().StartTermin, "20010621140509");
}

// The settings dialog of what the start and the stop do.
using Einstellungen = AutomatikFixture;

TEST_F(Einstellungen, LooksAsItShould) {
    TAutoStartStopForm& d = einstellungen();
    EXPECT_EQ(d.caption(), "Auto Start/Stop Einstellungen");
    EXPECT_FALSE(d.hasCloseBox());
    EXPECT_EQ(d.StartCheckBox.text(), "Teleskopverbindung zum Starttermin aufbauen");
    EXPECT_EQ(d.StopCheckBox.text(), "Teleskopverbindung zum Stoptermin beenden");
    EXPECT_EQ(d.StartBefehlLabel.text(), "Startbefehl");
    EXPECT_EQ(d.StopBefehlLabel.text(), "Stopbefehl");
    EXPECT_EQ(d.Button1.text(), "OK");
    EXPECT_EQ(d.Button2.text(), "Cancel");
}

// The four pairs show that start and stop are independent of each other. A ticked box means
// connecting or disconnecting, so the command beside it is not used and its field is closed, but
// the stored text is shown all the same.
TEST_F(Einstellungen, OpenedFromTheStoredSettingsWithTheCommandFieldsOfTheTickedBoxesClosed) {
    const struct {
        bool verbinden, trennen;
    } faelle[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    TAutoStartStopForm& d = einstellungen();
    for (const auto& f : faelle) {
        V().StartVerbinden = f.verbinden;
        V().StopTrennen = f.trennen;
        V().StartBefehl = "#:Q#";
        V().StopBefehl = "#:hP#";
        p->AutoStartStopBefehle1.click();
        EXPECT_TRUE(d.visible());
        EXPECT_EQ(d.StartCheckBox.checked(), f.verbinden);
        EXPECT_EQ(d.StopCheckBox.checked(), f.trennen);
        EXPECT_EQ(d.StartBefehlEdit.enabled(), !f.verbinden);
        EXPECT_EQ(d.StopBefehlEdit.enabled(), !f.trennen);
        EXPECT_EQ(d.StartBefehlEdit.text(), "#:Q#");
        EXPECT_EQ(d.StopBefehlEdit.text(), "#:hP#");
        d.Button2.click();
        EXPECT_FALSE(d.visible());
    }
}

// Only the start box is clicked, so the stop keeps its tick and its closed field. "OK" stores both
// flags and both texts, whether or not a field is open.
TEST_F(Einstellungen, UntickingOpensTheFieldAndOKStoresFlagsAndTexts) {
    TAutoStartStopForm& d = einstellungen();
    p->AutoStartStopBefehle1.click(); // start-up: both ticked
    EXPECT_FALSE(d.StartBefehlEdit.enabled());
    d.StartCheckBox.click();
    EXPECT_TRUE(d.StartBefehlEdit.enabled());
    d.StartBefehlEdit.setText("#:Q#");
    d.StopBefehlEdit.setText("#:hP#"); // typed while closed: stored all the same
    d.Button1.click();
    EXPECT_FALSE(d.visible());
    EXPECT_FALSE(V().StartVerbinden);
    EXPECT_TRUE(V().StopTrennen);
    EXPECT_EQ(V().StartBefehl, "#:Q#");
    EXPECT_EQ(V().StopBefehl, "#:hP#");
}

// The ticks and the text live only in the dialog until "OK", so leaving with "Cancel" has nothing
// to undo in the settings.
TEST_F(Einstellungen, CancelChangesNothing) {
    TAutoStartStopForm& d = einstellungen();
    p->AutoStartStopBefehle1.click();
    d.StartCheckBox.click();
    d.StopCheckBox.click();
    d.StartBefehlEdit.setText("x");
    d.Button2.click();
    EXPECT_TRUE(V().StartVerbinden);
    EXPECT_TRUE(V().StopTrennen);
    EXPECT_EQ(V().StartBefehl, "");
}

} // namespace
} // namespace vantiro
