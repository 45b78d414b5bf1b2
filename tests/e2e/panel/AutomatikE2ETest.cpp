// The session runs itself, as a user gets it: the real panel program against vantiro-sim on a
// pseudo-terminal. The automatic start connects and the automatic stop disconnects at the times
// stored in Vantiro.ini; a comet of Bahnelem.dat chosen in the comet dialog is sent and gone to.

#include "PanelSupport.h"

#include "app/Start.h"
#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "apps/panel/PanelApp.h"
#include "panel/DatumUnit.h"
#include "panel/MainUnit.h"
#include "sim/engine/CommandLog.h"
#include "tests/support/Kometen.h"
#include "text/Cp1252.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace vantiro::e2e {
namespace {

using std::chrono::system_clock;

std::ptrdiff_t indexOf(const std::vector<SimCommand>& log, const std::string& command,
                       std::size_t from = 0) {
    for (std::size_t i = from; i < log.size(); ++i) {
        if (log[i].command == command) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

std::string termin(const QDateTime& t) {
    const QDate d = t.date();
    const QTime z = t.time();
    return terminText(d.year(), d.month(), d.day(), z.hour(), z.minute(), z.second());
}

// Vantiro.ini as the program writes it, with the automation armed: connect at `start`,
// disconnect at `stop`.
void einstellungenMitZeitplan(const testing::TempDir& dir, const std::string& start,
                              const std::string& stop) {
    VantiroDef v;
    startwerteSetzen(v, "01.01.2001", "00:00:00");
    programmVerzeichnisSetzen(v, dir.path().string());
    v.StartTermin = start;
    v.StopTermin = stop;
    v.StartVerbinden = true;
    v.StopTrennen = true;
    v.AutoStartStopAktiv = true;
    einstellungenSchreiben(v);
}

TEST(PanelAutomatik, ConnectsAtTheStartTimeAndDisconnectsAtTheStopTime) {
    PanelSession session;
    // Whole seconds, as the schedule counts them: the start two to three seconds ahead.
    const QDateTime jetzt = QDateTime::currentDateTime();
    const QDateTime start = jetzt.addMSecs(-jetzt.time().msec()).addSecs(3);
    const QDateTime stop = start.addSecs(2);
    einstellungenMitZeitplan(session.dir(), termin(start), termin(stop));
    const auto startZeit =
        system_clock::time_point(std::chrono::milliseconds(start.toMSecsSinceEpoch()));
    const auto stopZeit =
        system_clock::time_point(std::chrono::milliseconds(stop.toMSecsSinceEpoch()));

    PanelProcess panel(session, {"--port", session.simPath()});
    const bool getrennt = session.waitForLog(
        [](const auto& log) { return indexOf(log, ":U#", 3) >= 0 && indexOf(log, ":GT#") >= 0; },
        30s);
    runEventsFor(1500ms); // nothing may follow the stop
    const std::vector<SimCommand> log = session.simLog();
    ASSERT_TRUE(getrennt) << shown(log) << "\n" << panel.output();

    // The connect comes first, not before the start time, ...
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().command, "\\x06") << shown(log);
    const auto schlupf = std::chrono::milliseconds(20); // the log's millisecond rounding
    EXPECT_GE(log.front().time + schlupf, startZeit) << shown(log);
    EXPECT_LE(log.front().time, startZeit + 10s) << shown(log);
    // ... the telescope is polled inside the window, ...
    EXPECT_FALSE(fullPolls(log).empty()) << shown(log);
    // ... and the disconnect's "#:U#" is the last command, not before the stop time. (The
    // connect's own "#:U#" switched the precision.)
    const SimCommand& letzter = log.back();
    EXPECT_EQ(letzter.command, ":U#") << shown(log);
    EXPECT_GE(letzter.time + schlupf, stopZeit) << shown(log);
    EXPECT_LE(letzter.time, stopZeit + 10s) << shown(log);
    for (const SimCommand& c : log) {
        EXPECT_LE(c.time, letzter.time);
    }

    // The close finds the link closed and sends nothing; the armed schedule is kept.
    EXPECT_EQ(panel.terminate(), 0) << panel.output();
    EXPECT_EQ(session.simLog().size(), log.size()) << shown(session.simLog());
    const std::string ini = session.dir().read("Vantiro.ini");
    ASSERT_EQ(ini.size(), 168U);
    EXPECT_EQ(ini[160], 1); // AutoStartStopAktiv
    EXPECT_EQ(ini.substr(128, 14), termin(start));
}

std::string bahnelemente(const std::vector<BahnelementFelder>& felder) {
    std::string bytes;
    for (const auto& f : felder) {
        const TBahnelement r = encodeBahnelement(f);
        bytes.append(reinterpret_cast<const char*>(r.bytes.data()), r.bytes.size());
    }
    return bytes;
}

template <typename W> W* widget(const qt::PanelApp& app, const char* form, const char* name) {
    qt::FormWindow* w = app.window(form);
    return w == nullptr ? nullptr : w->findChild<W*>(name);
}

TEST(PanelAutomatik, ACometChosenInTheDialogIsSentAndGoneTo) {
    PanelSession session;
    session.dir().write(kBahnelementDateiName, bahnelemente({testing::encke(), testing::ceres()}));
    qt::ProgramOptions options;
    options.ports = {session.simPath()};
    options.connect = true;
    qt::PanelApp app(options, session.dir().path().string());
    std::vector<qt::QtPlatform::Box> boxes;
    app.platform().boxPresenter = [&](const qt::QtPlatform::Box& box) { boxes.push_back(box); };
    TLX200Form& panel = app.programm().panel();
    ASSERT_TRUE(runEventsUntil([] { return V().TeleskopVerbunden; }, 30s))
        << shown(session.simLog());

    // "Sonderfunktionen" > "auf Komet positionieren": the second comet, tracked every 5 minutes.
    app.window("LX200Form")->action(panel.aufKomet1)->trigger();
    ASSERT_TRUE(app.window("KometForm")->isVisible());
    auto* liste = widget<QComboBox>(app, "KometForm", "KometComboBox");
    auto* nachfuehren = widget<QCheckBox>(app, "KometForm", "GuideCheckBox");
    auto* periode = widget<QLineEdit>(app, "KometForm", "RefreshEdit");
    auto* ok = widget<QPushButton>(app, "KometForm", "OKButton");
    ASSERT_TRUE(liste && nachfuehren && periode && ok);
    EXPECT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->currentText(), "2P/Encke");
    EXPECT_FALSE(periode->isEnabled());
    EXPECT_EQ(periode->text(), "10");
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->currentText(), "(1) Ceres");
    QTest::mouseClick(nachfuehren, Qt::LeftButton);
    EXPECT_TRUE(periode->isEnabled());
    periode->selectAll();
    QTest::keyClicks(periode, "5");
    // Its picture beside the test binary, for review.
    const QString bilder = QFileInfo("/proc/self/exe").canonicalPath() + "/screens";
    ASSERT_TRUE(QDir().mkpath(bilder));
    EXPECT_TRUE(app.window("KometForm")->grab().toImage().save(bilder + "/KometForm-gefuellt.png"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(app.window("KometForm")->isVisible());
    EXPECT_EQ(V().KometIndex, 2);

    // As the telescope frames it: from the ":" on.
    const auto rekt = [] { return rektBefehl(V().KometRekt).substr(1); };
    const auto gesendet = [&rekt](const std::vector<SimCommand>& log) {
        const auto sr = indexOf(log, rekt());
        return sr >= 0 && indexOf(log, ":MS#", static_cast<std::size_t>(sr)) >= 0;
    };
    ASSERT_TRUE(session.waitForLog(gesendet, 20s)) << shown(session.simLog());
    const std::vector<SimCommand> log = session.simLog();
    const auto sr = static_cast<std::size_t>(indexOf(log, rekt()));
    ASSERT_LT(sr + 2, log.size());
    EXPECT_EQ(log[sr + 1].command, sim::escapeBytes(deklBefehl(V().KometDekl).substr(1)))
        << shown(log);
    EXPECT_EQ(log[sr + 2].command, ":MS#") << shown(log);
    EXPECT_EQ(panel.ObjektNameLabel.text(), "(1) Ceres");
    EXPECT_EQ(panel.ORektLabel.text(), rektText(V().KometRekt));
    // Tracking runs: the timer with its five minutes, the menu entry to stop it, the red remark.
    EXPECT_TRUE(panel.KometTimer.enabled());
    EXPECT_EQ(panel.KometTimer.interval(), 300000U);
    EXPECT_TRUE(app.window("LX200Form")->action(panel.Kometennachfuehrungstoppen1)->isEnabled());
    EXPECT_EQ(panel.BemerkungLabel.text(), text::cp("Kometennachführung"));
    EXPECT_EQ(panel.BemerkungLabel.color(), tk::kRed);
}

} // namespace
} // namespace vantiro::e2e
