// The dialogs of the automation, the sites and the telescope's time as a user works them: the
// real panel's windows, clicked and typed into through Qt, against vantiro-sim where the
// telescope takes part. Each dialog, filled, is saved as a picture beside the test binary
// (screens/<form>-gefuellt.png) for review.

#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/Widgets.h"
#include "text/Cp1252.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sstream>

namespace vantiro::e2e {
namespace {

using text::cp;

// Works the panel's dialogs with Qt mouse and key events and checks the outcome in three places:
// the settings behind V(), the labels of the main window and the simulator's command log, which
// enthaelt() searches for one whole command. Each test begins with starten(), which builds the
// panel and, if asked, waits for the link; the other helpers reach the windows through that panel
// and need it first. Labels and log follow a click with some delay, so the tests let events run
// until the expected state shows. Message boxes end up in a list, from which fehler() takes the
// errors.
bool enthaelt(const std::vector<SimCommand>& log, const std::string& command) {
    return std::any_of(log.begin(), log.end(),
                       [&](const SimCommand& c) { return c.command == command; });
}

// The real program inside this process, its boxes caught.
struct Dialoge : ::testing::Test {
    PanelSession session{{"--date-pause", "300"}};
    // Empty until starten(). Declared after session, so the panel is destroyed before the session
    // it is connected to.
    std::unique_ptr<qt::PanelApp> app;
    std::vector<qt::QtPlatform::Box> boxes;

    // The presenter can be set only once the panel exists; a box handed to it from then on is
    // stored and does not wait for a click. With verbinden the function returns after the link is
    // up, or fails after 30 s with the log.
    void starten(bool verbinden) {
        qt::ProgramOptions options;
        options.ports = {session.simPath()};
        options.connect = verbinden;
        app = std::make_unique<qt::PanelApp>(options, session.dir().path().string());
        app->platform().boxPresenter = [this](const qt::QtPlatform::Box& b) { boxes.push_back(b); };
        if (verbinden) {
            ASSERT_TRUE(runEventsUntil([] { return V().TeleskopVerbunden; }, 30s))
                << shown(session.simLog());
        }
    }
    TLX200Form& panel() { return app->programm().panel(); }
    // The pointer is dereferenced at once, so form must be the name of an existing window.
    qt::FormWindow& fenster(const char* form) { return *app->window(form); }
    // Both the object name and the type must match, so W has to be the widget's class or a base of
    // it. The EXPECT puts form and name into the test's output.
    template <typename W> W& teil(const char* form, const char* name) {
        W* w = fenster(form).findChild<W*>(name);
        EXPECT_NE(w, nullptr) << form << "." << name;
        return *w;
    }
    // Triggers the entry's action directly, without opening the menu.
    void menue(tk::MenuItem& item) { fenster("LX200Form").action(item)->trigger(); }
    // Without a position the click lands in the middle of the widget.
    void klicken(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton); }
    // Boxes and radio buttons take a click on their mark (or caption), not beyond it.
    void ankreuzen(QWidget& w) {
        // Six pixels from the left edge at half the height is on the mark. The middle of a wide
        // box with a short caption would be beyond both.
        QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(6, w.height() / 2));
    }
    // Replaces the whole content. Deleting first makes it work for an empty text too, where no key
    // would follow to overwrite the selection. It sends no Enter, so the dialog sees edits only.
    void tippen(const char* form, const char* edit, const char* text) {
        auto& e = teil<QLineEdit>(form, edit);
        e.selectAll();
        QTest::keyClick(&e, Qt::Key_Delete);
        QTest::keyClicks(&e, text);
    }
    // The texts come from Qt and are converted to code page 1252, so they compare with cp()
    // literals. The list of boxes is not emptied in between: a later call returns the earlier
    // errors again.
    std::vector<std::string> fehler() const {
        std::vector<std::string> out;
        for (const QString& text : errorTexts(boxes)) {
            out.push_back(cp(text.toStdString()));
        }
        return out;
    }
    // The picture of a form as it stands.
    void bild(const char* form) {
        // The link leads to the running binary, so the place does not depend on the working
        // directory.
        const QString dir = QFileInfo("/proc/self/exe").canonicalPath() + "/screens";
        ASSERT_TRUE(QDir().mkpath(dir));
        const QImage image = fenster(form).grab().toImage();
        EXPECT_TRUE(image.save(dir + "/" + form + "-gefuellt.png")) << form;
    }
};

// The day `tag` of the month the calendar shows, clicked.
void tagKlicken(QCalendarWidget& kalender, int tag) {
    // The calendar draws its days in an inner table, whose cells are searched row by row for the
    // number as text. The first match is clicked.
    auto* view = kalender.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    const QString text = QString::number(tag);
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            const QModelIndex i = view->model()->index(r, c);
            // Days of the neighbouring months show too; in a month's middle a number is unique.
            if (view->model()->data(i).toString() == text) {
                // visualRect gives viewport coordinates, so the click has to go to the viewport
                // and not to the view around it.
                const QPoint mitte = view->visualRect(i).center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mitte);
                return;
            }
        }
    }
    ADD_FAILURE() << "day " << tag << " not shown";
}

TEST_F(Dialoge, TheStartTimeIsSetWithCalendarListAndSpinners) {
    starten(false);
    // Year, month, day, hour, minute and second without separators: 31 January 2024, 12:00:00. It
    // must be set before the click, since the dialog starts from it.
    V().StartTermin = "20240131120000";
    klicken(teil<QPushButton>("LX200Form", "StartZeitButton"));
    ASSERT_TRUE(fenster("DatumForm").isVisible());
    EXPECT_EQ(fenster("DatumForm").windowTitle(), "Startzeit festlegen");
    auto& kalender = teil<QCalendarWidget>("DatumForm", "Kalender");
    EXPECT_EQ(kalender.selectedDate(), QDate(2024, 1, 31));
    auto& monat = teil<QComboBox>("DatumForm", "MonatComboBox");
    EXPECT_EQ(monat.currentText(), "Januar");

    // February from the list: the 31st becomes the last of February, then the 15th is clicked.
    QTest::keyClick(&monat, Qt::Key_Down);
    EXPECT_EQ(monat.currentText(), "Februar");
    // 2024 is a leap year, so the day falls back from 31 to 29 and not to 28.
    EXPECT_EQ(kalender.selectedDate(), QDate(2024, 2, 29));
    tagKlicken(kalender, 15);
    EXPECT_EQ(kalender.selectedDate(), QDate(2024, 2, 15));

    // Hours by the arrow, minutes typed; a year typed without an arrow is not taken.
    auto& stunden = teil<qt::UpDownWidget>("DatumForm", "StundenUpDown");
    klicken(*stunden.upButton());
    EXPECT_EQ(teil<QLineEdit>("DatumForm", "StundeEdit").text(), "13");
    tippen("DatumForm", "MinutenEdit", "42");
    tippen("DatumForm", "JahrEdit", "1999");
    bild("DatumForm");
    klicken(teil<QPushButton>("DatumForm", "OKButton"));
    EXPECT_FALSE(fenster("DatumForm").isVisible());
    // The typed 1999 has left no trace: 2024 stays, followed by 02, 15, the hour 13 from the
    // arrow, the typed 42 and the untouched seconds 00.
    EXPECT_EQ(V().StartTermin, "20240215134200");
    runEventsFor(700ms); // the system tick shows it
    EXPECT_EQ(panel().StartDatumLabel.text(), "15.02.2024");
    EXPECT_EQ(panel().StartZeitLabel.text(), "13:42:00");

    // The year by the arrow counts on from what is typed, down to 999 (blank-filled).
    klicken(teil<QPushButton>("LX200Form", "StartZeitButton"));
    tippen("DatumForm", "JahrEdit", "1000");
    klicken(*teil<qt::UpDownWidget>("DatumForm", "UpDownJahr").downButton());
    EXPECT_EQ(teil<QLineEdit>("DatumForm", "JahrEdit").text(), "999");
    EXPECT_EQ(kalender.selectedDate(), QDate(999, 2, 15));
    EXPECT_EQ(kalender.yearShown(), 999);
    klicken(teil<QPushButton>("DatumForm", "OKButton"));
    // The blank keeps the year four characters wide, so the text still has 14 and the other fields
    // stay at their places.
    EXPECT_EQ(V().StartTermin, " 9990215134200");
    EXPECT_TRUE(boxes.size() <= 1U); // at most the count of orbital elements
}

TEST_F(Dialoge, TheStartIsToldToSendACommandInsteadOfConnecting) {
    starten(false);
    menue(panel().AutoStartStopBefehle1);
    ASSERT_TRUE(fenster("AutoStartStopForm").isVisible());
    auto& befehl = teil<QLineEdit>("AutoStartStopForm", "StartBefehlEdit");
    EXPECT_FALSE(befehl.isEnabled());
    // This click changes the start from connecting to sending a command. It has to come before the
    // typing, because a disabled field takes no keys.
    ankreuzen(teil<QCheckBox>("AutoStartStopForm", "StartCheckBox"));
    EXPECT_TRUE(befehl.isEnabled());
    tippen("AutoStartStopForm", "StartBefehlEdit", "#:hW#");
    bild("AutoStartStopForm");
    klicken(teil<QPushButton>("AutoStartStopForm", "Button1"));
    EXPECT_FALSE(fenster("AutoStartStopForm").isVisible());
    EXPECT_FALSE(V().StartVerbinden);
    // The half of the dialog that concerns the stop was not touched and keeps its setting.
    EXPECT_TRUE(V().StopTrennen);
    EXPECT_EQ(V().StartBefehl, "#:hW#");

    // The dialog only stores what is to happen; the schedule itself is switched on by this button.
    klicken(teil<QPushButton>("LX200Form", "StartStopButton"));
    EXPECT_EQ(teil<QPushButton>("LX200Form", "StartStopButton").text(), "Ein");
    EXPECT_TRUE(V().AutoStartStopAktiv);
}

TEST_F(Dialoge, ThePCSiteIsCheckedAndStored) {
    starten(false);
    menue(panel().Standort1);
    ASSERT_TRUE(fenster("OrtEingabeForm").isVisible());
    EXPECT_EQ(teil<QLineEdit>("OrtEingabeForm", "PhiGradEdit").text(), "53");
    EXPECT_EQ(teil<QLineEdit>("OrtEingabeForm", "PhiMinutenEdit").text(), "36");
    EXPECT_EQ(teil<QLineEdit>("OrtEingabeForm", "OWEdit").text(), "O");
    tippen("OrtEingabeForm", "OrtNameEdit", "Sonneberg");
    tippen("OrtEingabeForm", "LambdaGradEdit", "11");
    tippen("OrtEingabeForm", "LambdaMinutenEdit", "10");
    // East is "O" for "Ost" here, so the English letter is refused. The dialog stays open after
    // the error, and the other entries need not be typed again.
    tippen("OrtEingabeForm", "OWEdit", "E");
    klicken(teil<QPushButton>("OrtEingabeForm", "OKButton"));
    EXPECT_EQ(fehler(),
              std::vector<std::string>{cp("Geographische Länge: Hemisphärenangabe fehlerhaft")});
    EXPECT_TRUE(fenster("OrtEingabeForm").isVisible());
    // The small letter is accepted as well.
    tippen("OrtEingabeForm", "OWEdit", "o");
    bild("OrtEingabeForm");
    klicken(teil<QPushButton>("OrtEingabeForm", "OKButton"));
    EXPECT_FALSE(fenster("OrtEingabeForm").isVisible());
    EXPECT_EQ(V().OrtName, "Sonneberg");
    // East counts negative: 11° 10' is stored as -11.1667. The comparison is exact, so the
    // expected value is worked out in long double too.
    EXPECT_EQ(V().Laenge, -(11 + 10 / 60.0L));
    // The labels are refreshed by the system tick, not by the OK button.
    runEventsFor(700ms);
    EXPECT_EQ(panel().SLambdaLabel.text(), cp("011° 10' 00\" Ost"));
    EXPECT_EQ(panel().SOrtLabel.text(), "Sonneberg");
}

TEST_F(Dialoge, TheTelescopeSiteIsSwitchedAndThePCSiteUploaded) {
    starten(true);
    klicken(teil<QPushButton>("LX200Form", "WechselButton"));
    ASSERT_TRUE(fenster("OrtAuswahlForm").isVisible());
    auto& zwei = teil<QRadioButton>("OrtAuswahlForm", "Ort2RadioButton");
    EXPECT_TRUE(teil<QRadioButton>("OrtAuswahlForm", "Ort1RadioButton").isChecked());
    EXPECT_FALSE(zwei.text().isEmpty());
    bild("OrtAuswahlForm");
    ankreuzen(zwei);
    EXPECT_TRUE(zwei.isChecked());
    // The choice of a radio button already sends the switch; it is awaited here before OK is
    // clicked.
    ASSERT_TRUE(session.waitForLog([](const auto& log) { return enthaelt(log, ":W2#"); }, 10s))
        << shown(session.simLog());
    klicken(teil<QPushButton>("OrtAuswahlForm", "OKButton"));
    EXPECT_FALSE(fenster("OrtAuswahlForm").isVisible());
    ASSERT_TRUE(runEventsUntil([this] { return panel().OrtNummerLabel.text() == "2"; }, 10s));

    // "Standort Teleskop mit System": the PC site (53° 36' N, 10° O, Hamburg) into site 2.
    menue(panel().StandortTeleskopmitSystem1);
    // The name reaches the telescope cut to three characters. The test waits for it and then looks
    // for latitude and longitude in the log, so both must have gone out before the name.
    ASSERT_TRUE(session.waitForLog([](const auto& log) { return enthaelt(log, ":SN Ham#"); }, 10s))
        << shown(session.simLog());
    const auto log = session.simLog();
    // The log spells the degree byte as the four characters \xDF, hence the doubled backslash.
    EXPECT_TRUE(enthaelt(log, ":St+53\\xDF"
                              "36#"))
        << shown(log);
    // The telescope counts longitude westwards through the full circle: 10° east is 360 - 10 =
    // 350.
    EXPECT_TRUE(enthaelt(log, ":Sg350\\xDF"
                              "00#"))
        << shown(log);
    // Read back after a switch, the telescope's site shows it.
    klicken(teil<QPushButton>("LX200Form", "WechselButton"));
    // Site 2 is in use already, so the way leads over site 1 and back to make a real switch, after
    // which the panel reads the site again.
    ankreuzen(teil<QRadioButton>("OrtAuswahlForm", "Ort1RadioButton"));
    ankreuzen(teil<QRadioButton>("OrtAuswahlForm", "Ort2RadioButton"));
    klicken(teil<QPushButton>("OrtAuswahlForm", "OKButton"));
    EXPECT_TRUE(runEventsUntil(
        [this] {
            // Name and longitude may arrive one after the other, so both are awaited together.
            return panel().OrtsnameLabel.text() == "Ham" &&
                   panel().LambdaLabel.text() == cp("010° 00' Ost");
        },
        10s))
        << panel().OrtsnameLabel.text() << " " << panel().LambdaLabel.text();
    EXPECT_EQ(panel().PhiLabel.text(), cp("53° 36' Nord"));
    EXPECT_TRUE(fehler().empty());
}

TEST_F(Dialoge, TheTelescopesDateAndTimeAreSetFromTheDialog) {
    starten(true);
    // Zeros stand in the label until the telescope's date has been read. The dialog is opened only
    // after that, so that it has a real date to start from.
    ASSERT_TRUE(runEventsUntil([this] { return panel().DatumLabel.text() != "00.00.0000"; }, 10s));
    menue(panel().DatumUhrzeitTeleskop1);
    ASSERT_TRUE(fenster("DatumUhrzeitForm").isVisible());
    EXPECT_EQ(teil<QLineEdit>("DatumUhrzeitForm", "JahrEdit").text().size(), 4);
    // April has 30 days. The date is checked as a whole at OK, so the order in which day and month
    // are typed does not matter.
    tippen("DatumUhrzeitForm", "TagEdit", "31");
    tippen("DatumUhrzeitForm", "MonatEdit", "04");
    klicken(teil<QPushButton>("DatumUhrzeitForm", "OKButton"));
    EXPECT_EQ(fehler(), std::vector<std::string>{"Fehlerhafte Tagesangabe"});
    tippen("DatumUhrzeitForm", "TagEdit", "30");
    tippen("DatumUhrzeitForm", "JahrEdit", "2030");
    tippen("DatumUhrzeitForm", "StundenEdit", "21");
    tippen("DatumUhrzeitForm", "MinutenEdit", "30");
    tippen("DatumUhrzeitForm", "SekundenEdit", "00");
    tippen("DatumUhrzeitForm", "ZoneEdit", "MEZ");
    bild("DatumUhrzeitForm");
    klicken(teil<QPushButton>("DatumUhrzeitForm", "OKButton"));
    EXPECT_FALSE(fenster("DatumUhrzeitForm").isVisible());
    // The date goes out as month/day/year with two digits for the year. Time and zone are looked
    // up in the log once it is there, so they must have been sent before the date.
    ASSERT_TRUE(
        session.waitForLog([](const auto& log) { return enthaelt(log, ":SC 04/30/30#"); }, 10s))
        << shown(session.simLog());
    const auto log = session.simLog();
    EXPECT_TRUE(enthaelt(log, ":SL 21:30:00#")) << shown(log);
    // MEZ is one hour ahead of UT, and the telescope wants the hours to add to local time: 21:30 -
    // 1 = 20:30 UT.
    EXPECT_TRUE(enthaelt(log, ":SG -01#")) << shown(log);
    EXPECT_TRUE(runEventsUntil([this] { return panel().DatumLabel.text() == "30.04.2030"; }, 10s))
        << panel().DatumLabel.text();
}

// "Teleskopzeit mit System" with "Systemuhrzeit benutzen": the PC's zone, east of UT on the panel,
// reaches the telescope as the hours to add to local time for UT.
TEST_F(Dialoge, ThePcsZoneReachesTheTelescopeWithItsSign) {
    starten(true);
    menue(panel().DatumUhrzeitTeleskop1);
    // The test relies on the tick taking effect at once: the dialog is then left with Cancel,
    // which sends none of its fields.
    ankreuzen(teil<QCheckBox>("DatumUhrzeitForm", "UhrzeitCheckBox"));
    klicken(teil<QPushButton>("DatumUhrzeitForm", "CancelButton"));
    ASSERT_FALSE(fenster("DatumUhrzeitForm").isVisible());
    // The sign turns round on the way: zone 3 is local time ahead of UT and goes out as -03, zone
    // -5 as +05.
    const struct {
        int zone;
        const char* label;
        const char* befehl;
    } cases[] = {{3, "UT + 3", ":SG -03#"}, {-5, "UT -5", ":SG +05#"}};
    for (const auto& c : cases) {
        V().Zeitzone = c.zone;
        // Summer time would shift the zone by an hour, so it is switched off for fixed
        // expectations.
        V().Sommerzeit = false;
        ASSERT_TRUE(runEventsUntil([&] { return panel().SZoneLabel.text() == c.label; }, 10s))
            << panel().SZoneLabel.text();
        // The second case must not find the commands of the first, so only entries from this index
        // on count.
        const std::size_t vorher = session.simLog().size();
        menue(panel().TeleskopzeitmitSystem);
        ASSERT_TRUE(session.waitForLog(
            [&](const auto& log) {
                // Checked first, so that the search starts inside the log and covers at least one
                // new entry.
                return log.size() > vorher &&
                       std::any_of(
                           log.begin() + static_cast<std::ptrdiff_t>(vorher), log.end(),
                           [](const SimCommand& s) { return s.command.starts_with(":SC"); });
            },
            10s))
            << shown(session.simLog());
        const auto log = session.simLog();
        // Collects every zone command of this round. The comparison with a list of one also fails
        // if the zone is sent twice or with both signs.
        std::vector<std::string> zonen;
        for (auto i = log.begin() + static_cast<std::ptrdiff_t>(vorher); i != log.end(); ++i) {
            if (i->command.starts_with(":SG")) {
                zonen.push_back(i->command);
            }
        }
        EXPECT_EQ(zonen, std::vector<std::string>{c.befehl}) << shown(log);
    }
    EXPECT_TRUE(fehler().empty());
}

// Find limits typed in other number forms the checks take reach the telescope as digits.
TEST_F(Dialoge, FindLimitsInOtherNumberFormsGoOutAsDigits) {
    starten(true);
    klicken(teil<QPushButton>("LX200Form", "FieldButton"));
    // The form is waited for, unlike the other dialogs, which are expected to be open right after
    // the click.
    ASSERT_TRUE(runEventsUntil([this] { return fenster("FindForm").isVisible(); }, 10s));
    // The entries in turn: $1F is hexadecimal for 31, 0x10 for 16, 1e1 is 10, 5e0 is 5, +45 is 45
    // and 2.5E2 is 250.
    tippen("FindForm", "HoeheEdit", "$1F");
    tippen("FindForm", "FeldgroesseEdit", "0x10");
    tippen("FindForm", "MaxEdit", "1e1");
    tippen("FindForm", "MinEdit", "5e0");
    tippen("FindForm", "MinSizeEdit", "+45");
    tippen("FindForm", "MaxSizeEdit", "2.5E2");
    const std::size_t vorher = session.simLog().size();
    klicken(teil<QPushButton>("FindForm", "OKButton"));
    EXPECT_TRUE(fehler().empty()) << (fehler().empty() ? "" : fehler().front());
    ASSERT_TRUE(session.waitForLog([](const auto& log) { return enthaelt(log, ":LF#"); }, 10s))
        << shown(session.simLog());
    const auto log = session.simLog();
    std::vector<std::string> grenzen;
    for (auto i = log.begin() + static_cast<std::ptrdiff_t>(vorher); i != log.end(); ++i) {
        // The prefixes differ in upper and lower case, ":SF" and ":Sf" for instance, so a command
        // matches one of them at most and is not listed twice. The result keeps the order of the
        // log, not of this list.
        for (const char* art : {":Sh", ":SF", ":Sf", ":Sb", ":Sl", ":Ss"}) {
            if (i->command.starts_with(art)) {
                grenzen.push_back(i->command);
            }
        }
    }
    // Each limit has its own fixed form: 16 becomes 016, 45 becomes 045, and the 5 and 10 of
    // MinEdit and MaxEdit get a sign and one decimal.
    EXPECT_EQ(grenzen, (std::vector<std::string>{":Sh 31#", ":SF 016#", ":Sf +05.0#", ":Sb +10.0#",
                                                 ":Sl 045#", ":Ss 250#"}))
        << shown(log);
    // The telescope took them: the panel's limits, read back, show them.
    EXPECT_TRUE(runEventsUntil([this] { return panel().FHigherLabel.text() == cp("31°"); }, 10s))
        << panel().FHigherLabel.text();
    EXPECT_EQ(panel().FBrighterLabel.text(), "+10.0");
    EXPECT_EQ(panel().FRadiusLabel.text(), "016'");
}

} // namespace
} // namespace vantiro::e2e
