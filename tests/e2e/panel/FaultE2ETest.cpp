// The real panel against a faulty telescope (vantiro-sim with its fault options): for each fault
// the panel connects, runs for ten seconds and closes. It never stands still longer than its
// reply deadlines allow, never stacks error boxes, writes its settings on close, and once the
// fault is over (a sound telescope on the line) shows the telescope's fields correctly again by
// itself. Most scenarios run the program inside this process, where its boxes and fields can be
// seen; a few run it as the user does, as a child process ended by SIGTERM.

#include "FaultWatch.h"
#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "panel/TeleskopZeitUnit.h"
#include "panel/UpdateInfoUnit.h"
#include "qt/FormWindow.h"

#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace vantiro::e2e {
namespace {

using std::chrono::milliseconds;

// How long the test's user takes to read a box and press "OK": ticks run underneath meanwhile.
constexpr auto kBoxHeldOpen = 1500ms;
// How long each fault lasts before the panel is closed or the fault ends.
constexpr auto kFaultSpan = 10s;
// The reply deadlines: an ordinary reply ends at most 3 s after its command was written, the
// replies after a date change at most 25 s.
constexpr auto kReplyDeadline = 3s;
constexpr auto kDateChangeDeadline = 25s;
// What a loaded machine may add to any bound.
constexpr auto kSlack = 3s;

qt::ProgramOptions connectTo(const PanelSession& session) {
    qt::ProgramOptions options;
    options.ports = {session.simPath()};
    options.connect = true;
    return options;
}

// The program inside this process, connecting at start-up to a faulty telescope.
struct InProcess {
    explicit InProcess(const std::vector<std::string>& faults)
        : session(faults), app(connectTo(session), session.dir().path().string()),
          boxes(app, kBoxHeldOpen), p(app.programm().panel()) {}

    PanelSession session;
    qt::PanelApp app;
    BoxWatch boxes;
    StallWatch stall;
    TLX200Form& p;
};

// Within every status poll, each query follows the one before within the reply deadline.
void expectPollsWithinDeadline(const std::vector<SimCommand>& log) {
    for (const std::size_t start : fullPolls(log)) {
        for (std::size_t k = start + 1; k < start + 8; ++k) {
            EXPECT_LE(log[k].time - log[k - 1].time, kReplyDeadline + kSlack)
                << log[k - 1].command << " -> " << log[k].command;
        }
    }
}

// The telescope's fields as a sound telescope fills them: each in its layout, its date
// the PC's and its clock within seconds of the PC's.
void expectSoundFields(const TLX200Form& p) {
    EXPECT_EQ(telescopeFieldsWrong(p), "");
    EXPECT_EQ(p.DatumLabel.text(), p.SDatumLabel.text().substr(0, 10));
    const int apart =
        std::abs(secondsOfDay(p.ZeitLabel.text()) - secondsOfDay(p.SZeitLabel.text()));
    EXPECT_TRUE(apart <= 5 || apart >= 86400 - 5)
        << p.ZeitLabel.text() << " against the PC's " << p.SZeitLabel.text();
}

// The fault is over: the link (if still open) is closed with "trennen", the sound telescope
// `sound` is chosen in the port dialog and "aufbauen" connects to it; within a few polls the
// telescope's fields are right again.
void soundTelescopeTakesOver(InProcess& run, PanelSession& sound) {
    TLX200Form& p = run.p;
    if (V().TeleskopVerbunden) {
        p.trennen1.click();
        ASSERT_FALSE(V().TeleskopVerbunden) << run.boxes.list();
    }
    expectLinkClosed(run.app);

    run.app.port().setLeadingNames({sound.simPath()});
    p.COMPort1.click();
    TComPortForm& ports = *F().ComPortForm;
    ports.PortComboBox.select(0);
    ports.Button1.click();
    ASSERT_FALSE(ports.visible());
    const long errorsBefore = run.boxes.errors();
    p.aufbauen1.click();
    ASSERT_TRUE(V().TeleskopVerbunden) << run.boxes.list();
    ASSERT_TRUE(waitForPolls(sound, 3)) << shown(sound.simLog());
    runEventsFor(600ms); // one more poll, with the PC side's tick beside it
    EXPECT_EQ(run.boxes.errors(), errorsBefore) << run.boxes.list();
    EXPECT_EQ(p.PortLabel.text(), sound.simPath());
    EXPECT_EQ(p.PortLabel.color(), tk::kBlue);
    EXPECT_EQ(p.AlignmentLabel.text(), "Polar");
    expectSoundFields(p);
}

// The panel's close box: the settings are written and the program's end is asked for.
void closeAndExpectSettings(InProcess& run) {
    EXPECT_FALSE(run.session.dir().exists("Vantiro.ini"));
    run.p.close();
    EXPECT_TRUE(run.app.platform().quitRequested()) << run.boxes.list();
    EXPECT_EQ(run.session.dir().read("Vantiro.ini").size(), 168U);
}

TEST(PanelFaults, ASilentTelescopeFailsTheConnectAndReleasesThePort) {
    InProcess run({"--silent"});
    ASSERT_TRUE(runEventsUntil([&] { return run.boxes.errors() > 0; }, 20s));
    runEventsFor(kFaultSpan);

    EXPECT_EQ(run.boxes.errors(), 1) << run.boxes.list();
    EXPECT_EQ(run.boxes.count("Verbindungsaufbau gescheitert"), 1) << run.boxes.list();
    expectLinkClosed(run.app);
    EXPECT_EQ(commandsOf(run.session.simLog()), std::vector<std::string>{"\\x06"});
    // One acknowledge query that waits out its reply time-out, nothing longer.
    EXPECT_LE(run.stall.longest(), kReplyDeadline + kSlack);

    PanelSession sound;
    soundTelescopeTakesOver(run, sound);
    closeAndExpectSettings(run);
}

// A fault in the replies of a telescope that answers everything.
struct ReplyFault {
    const char* name;
    std::vector<std::string> args;
    // The connect reads every reply soundly; otherwise it stops at the site's longitude, which
    // the fault makes non-numeric, with the conversion error (the link counts as open, the tick
    // does not run).
    bool connectCompletes;
    // The fields stay right under the fault (the replies come whole, only late or in pieces).
    bool fieldsStaySound;
    // The longest the event loop may stand still: the connect's sixteen exchanges in one handler.
    milliseconds longestStall;
};

std::ostream& operator<<(std::ostream& out, const ReplyFault& f) {
    return out << f.name;
}

class PanelReplyFaults : public ::testing::TestWithParam<ReplyFault> {};

TEST_P(PanelReplyFaults, RunTenSecondsWithoutStallOrBoxStormAndRecoverOnASoundTelescope) {
    const ReplyFault& fault = GetParam();
    InProcess run(fault.args);
    TLX200Form& p = run.p;
    ASSERT_TRUE(
        runEventsUntil([&] { return p.TeleskopTimer.enabled() || run.boxes.errors() > 0; }, 30s));
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_EQ(p.PortLabel.text(), run.session.simPath());
    if (fault.connectCompletes) {
        EXPECT_TRUE(p.TeleskopTimer.enabled()) << run.boxes.list();
        EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();
    } else {
        runEventsFor(1s);
        EXPECT_FALSE(p.TeleskopTimer.enabled());
        ASSERT_EQ(run.boxes.errors(), 1) << run.boxes.list();
        EXPECT_NE(run.boxes.shown().front().text.find("ist kein gültiger Integerwert"),
                  std::string::npos)
            << run.boxes.list();
        // The tick as a completed connect starts it, to run under the same fault.
        p.TeleskopTimer.setEnabled(true);
    }
    const long errorsBefore = run.boxes.errors();
    const std::size_t pollsBefore = fullPolls(run.session.simLog()).size();
    runEventsFor(kFaultSpan);

    const std::vector<SimCommand> log = run.session.simLog();
    EXPECT_GE(fullPolls(log).size(), pollsBefore + 2) << shown(log);
    expectPollsWithinDeadline(log);
    EXPECT_LE(run.stall.longest(), fault.longestStall + kSlack);
    EXPECT_LE(run.boxes.mostErrorsAtOnce(), 1) << run.boxes.list();
    EXPECT_EQ(run.boxes.errors(), errorsBefore) << run.boxes.list();
    EXPECT_TRUE(V().TeleskopVerbunden);
    if (fault.fieldsStaySound) {
        expectSoundFields(p);
    }

    PanelSession sound;
    soundTelescopeTakesOver(run, sound);
    closeAndExpectSettings(run);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PanelReplyFaults,
    ::testing::Values(ReplyFault{"Garbage", {"--garbage", "5"}, false, false, 3s},
                      ReplyFault{"DroppedBytes", {"--drop-every", "3"}, false, false, 8s},
                      ReplyFault{"ByteByByte", {"--split"}, true, true, 3s},
                      ReplyFault{"Slow", {"--delay", "500"}, true, true, 9s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanelFaults, ATelescopeGoneMidSessionClosesTheLinkAndANewOneConnects) {
    InProcess run({});
    ASSERT_TRUE(waitForPolls(run.session, 2)) << shown(run.session.simLog());
    run.session.stopSim();
    EXPECT_TRUE(runEventsUntil([] { return !V().TeleskopVerbunden; }, 10s));
    runEventsFor(kFaultSpan / 2); // further ticks find the link closed

    expectLinkClosed(run.app);
    EXPECT_EQ(run.boxes.errors(), 1) << run.boxes.list();
    EXPECT_LE(run.stall.longest(), kReplyDeadline + kSlack);

    PanelSession sound;
    soundTelescopeTakesOver(run, sound);
    closeAndExpectSettings(run);
}

// Counts the paints a form's window (or anything in it) gets while its model is visible.
class PaintsWhileShown : public QObject {
public:
    PaintsWhileShown(qt::FormWindow& window, const tk::Form& form) : form_(form) {
        window.installEventFilter(this);
        for (QWidget* w : window.findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && form_.visible()) {
            ++count_;
        }
        return false;
    }

private:
    const tk::Form& form_;
    int count_ = 0;
};

TEST(PanelFaults, ADateChangeThatTakes25sHoldsTheProgramNoLongerAndTheFieldsFollow) {
    InProcess run({"--date-pause", "25000"});
    TLX200Form& p = run.p;
    ASSERT_TRUE(waitForPolls(run.session, 2)) << shown(run.session.simLog());
    // The date and time dialog's fields, as its "OK" leaves them: a date and time of its own, the
    // telescope's zone kept.
    TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    d.DatumCheckBox.setChecked(false);
    d.UhrzeitCheckBox.setChecked(false);
    d.TagEdit.setText("17");
    d.MonatEdit.setText("05");
    d.JahrEdit.setText("2031");
    d.StundenEdit.setText("10");
    d.MinutenEdit.setText("20");
    d.SekundenEdit.setText("30");
    d.ZoneEdit.setText(p.ZoneLabel.text());
    const tk::Form& notice = *F().UpdateInfoForm;
    ASSERT_NE(run.app.window("UpdateInfoForm"), nullptr);
    PaintsWhileShown paints(*run.app.window("UpdateInfoForm"), notice);
    run.stall.reset();
    V().TeleskopAuftraege.setzen(Auftrag::DatumZeitSetzen);

    ASSERT_TRUE(runEventsUntil(
        [] { return !V().TeleskopAuftraege.enthaelt(Auftrag::DatumZeitSetzen); }, 60s));
    EXPECT_FALSE(notice.visible());
    EXPECT_GE(paints.count(), 1) << "the notice was not on the screen during the wait";
    // The whole date change holds the program for the long deadline at most, and the ticks after
    // it each for their poll.
    EXPECT_LE(run.stall.longest(), kDateChangeDeadline + kSlack);

    // The telescope recomputes and then answers again; the fields follow the new date and time.
    ASSERT_TRUE(runEventsUntil([&] { return p.DatumLabel.text() == "17.05.2031"; }, 30s))
        << p.DatumLabel.text();
    runEventsFor(kFaultSpan / 2);
    EXPECT_EQ(telescopeFieldsWrong(p), "");
    EXPECT_EQ(p.DatumLabel.text(), "17.05.2031");
    const int zeit = secondsOfDay(p.ZeitLabel.text());
    EXPECT_GE(zeit, secondsOfDay("10:20:30")) << p.ZeitLabel.text();
    EXPECT_LE(zeit, secondsOfDay("10:23:00")) << p.ZeitLabel.text();
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();
    const std::vector<SimCommand> log = run.session.simLog();
    std::size_t date = 0;
    while (date < log.size() && log[date].command.rfind(":SC ", 0) != 0) {
        ++date;
    }
    ASSERT_LT(date, log.size()) << shown(log);
    EXPECT_EQ(log[date].command, ":SC 05/17/31#");
    ASSERT_LT(date + 1, log.size());
    EXPECT_LE(log[date + 1].time - log[date].time, kDateChangeDeadline + kSlack);
    expectPollsWithinDeadline(log);
    closeAndExpectSettings(run);
}

// As the user runs it: the program as a child process under the fault, ended by SIGTERM once
// the fault has it where it is to be ended (with a box open, or in the middle of a slow poll),
// as its close box ends it.
struct ProcessFault {
    const char* name;
    std::vector<std::string> args;
    // Where the simulator's log shows the panel has come, and what the panel does after that
    // before SIGTERM comes: each fault's box open, or a slow poll under way.
    std::function<bool(const std::vector<SimCommand>&)> there;
    milliseconds then;
};

std::ostream& operator<<(std::ostream& out, const ProcessFault& f) {
    return out << f.name;
}

bool sent(const std::vector<SimCommand>& log, const std::string& command) {
    return std::any_of(log.begin(), log.end(),
                       [&](const SimCommand& c) { return c.command == command; });
}

class PanelFaultsAsProcess : public ::testing::TestWithParam<ProcessFault> {};

TEST_P(PanelFaultsAsProcess, EndsOnSigtermWithItsSettingsWritten) {
    PanelSession session(GetParam().args);
    PanelProcess panel(session, {"--port", session.simPath(), "--connect"});
    ASSERT_TRUE(session.waitForLog(GetParam().there, 30s)) << panel.output();
    runEventsFor(GetParam().then);
    ASSERT_TRUE(panel.running()) << panel.output();
    EXPECT_FALSE(session.dir().exists("Vantiro.ini"));
    // SIGTERM is seen between two exchanges: within the slowest poll of these faults.
    EXPECT_EQ(panel.terminate(15s), 0) << panel.output();
    EXPECT_EQ(session.dir().read("Vantiro.ini").size(), 168U);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, PanelFaultsAsProcess,
    ::testing::Values(
        // The acknowledge query waits out its time-out, then the connect's box opens.
        ProcessFault{"Silent",
                     {"--silent"},
                     [](const auto& log) { return !log.empty(); },
                     kReplyDeadline + 1s},
        // The connect stops at the site's longitude, which the garbage makes non-numeric.
        ProcessFault{"Garbage",
                     {"--garbage", "5"},
                     [](const auto& log) { return sent(log, ":Gg#"); },
                     kReplyDeadline},
        // Past the connect, in the first poll: each of its replies half a second late.
        ProcessFault{"Slow",
                     {"--delay", "500"},
                     [](const auto& log) { return log.size() > kConnectLength; },
                     1s}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vantiro::e2e
