// The telescope behind a network adapter: the real panel program, started with --port
// 127.0.0.1:PORT and --connect against vantiro-sim --tcp, connects and polls as over a serial
// port; the simulator's end closes the link with one box, a connect with nobody listening is
// refused with its box, a late adapter is waited for, and a new simulator on the same port is
// connected again.

#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/COMPortUnit.h"
#include "panel/MainUnit.h"

#include <QAction>
#include <algorithm>
#include <gtest/gtest.h>

namespace vantiro::e2e {
namespace {

TEST(PanelOverTcp, ConnectsAndPollsAsOverASerialPort) {
    PanelSession session({}, SimLink::Tcp);
    ASSERT_EQ(session.simPath().rfind("127.0.0.1:", 0), 0U) << session.simPath();
    PanelProcess panel(session, {"--port", session.simPath(), "--connect"});
    const bool polled = waitForPolls(session, 5);
    const std::vector<SimCommand> log = session.simLog();
    ASSERT_TRUE(polled) << shown(log) << "\n" << panel.output();
    expectConnectSequence(log);
    const std::vector<std::size_t> polls = backToBackPolls(log);
    for (std::size_t k = 1; k < polls.size(); ++k) {
        const auto gap = log[polls[k]].time - log[polls[k - 1]].time;
        EXPECT_GE(gap, 400ms) << "poll " << k; // the tick's half second, never early
    }
    EXPECT_EQ(panel.terminate(), 0) << panel.output();
}

// Over a network a reply may be late: an adapter whose first reply takes 1.2 s (more than a
// serial line's wait for a character) is connected and polled, the late reply taken as it came.
TEST(PanelOverTcp, RepliesLaterThanASerialLinesWaitAreTakenOverTheNetwork) {
    PanelSession session({"--delay", "1200", "--delay-replies", "1"}, SimLink::Tcp);
    PanelProcess panel(session, {"--port", session.simPath(), "--connect"});
    const bool polled = waitForPolls(session, 1, 0, 30s);
    const std::vector<SimCommand> log = session.simLog();
    ASSERT_TRUE(polled) << shown(log) << "\n" << panel.output();
    expectConnectSequence(log);
    // The next command went out after the late reply, not after a time-out and a retry.
    ASSERT_GE(log.size(), 2U);
    EXPECT_GE(log[1].time - log[0].time, 1200ms) << shown(log);
    EXPECT_EQ(log[0].command, "\\x06");
    EXPECT_EQ(log[1].command, ":GR#") << shown(log);
    EXPECT_EQ(panel.terminate(), 0) << panel.output();
}

// Inside this process, where the panel can be seen and driven through its menu.
class PanelOverTcpInProcess : public ::testing::Test {
protected:
    PanelOverTcpInProcess() {
        options.ports = {name};
        options.connect = true;
        app = std::make_unique<qt::PanelApp>(options, session.dir().path().string());
        app->platform().boxPresenter = [this](const qt::QtPlatform::Box& box) {
            boxes.push_back(box);
        };
    }
    TLX200Form& panel() { return app->programm().panel(); }
    TComPortForm& portForm() {
        for (tk::Form* form : app->programm().forms()) {
            if (auto* found = dynamic_cast<TComPortForm*>(form)) {
                return *found;
            }
        }
        throw std::runtime_error("no COM port dialog");
    }
    // "Verbindung" > "aufbauen", as the user chooses it.
    void aufbauen() { app->window("LX200Form")->action(panel().aufbauen1)->trigger(); }
    std::vector<QString> errorTexts() const { return e2e::errorTexts(boxes); }
    void expectClosed() { expectLinkClosed(*app); }

    PanelSession session{{}, SimLink::Tcp};
    // As the user may write it: kept as given in the port list and the panel.
    const std::string name = "tcp://" + session.simPath();
    qt::ProgramOptions options;
    std::vector<qt::QtPlatform::Box> boxes;
    std::unique_ptr<qt::PanelApp> app;
};

TEST_F(PanelOverTcpInProcess, TheSimulatorsEndClosesTheLinkAndANewOneConnectsAgain) {
    ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog());
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_EQ(panel().PortLabel.text(), name);
    EXPECT_EQ(panel().PortLabel.color(), tk::kBlue);
    ASSERT_FALSE(portForm().PortComboBox.items().empty());
    EXPECT_EQ(portForm().PortComboBox.items().front(), name);
    EXPECT_EQ(portForm().PortComboBox.text(), name);

    // The adapter goes away: the link closes as the disconnect closes it, with one box.
    session.stopSim();
    EXPECT_TRUE(runEventsUntil([] { return !V().TeleskopVerbunden; }, 10s));
    runEventsFor(2s); // further ticks add nothing
    expectClosed();
    ASSERT_EQ(errorTexts().size(), 1U);
    const QString lost = errorTexts().front();
    EXPECT_TRUE(lost.startsWith(
        QString::fromStdString("Verbindung zu " + session.simPath() + " unterbrochen (")))
        << lost.toStdString();

    // Nobody listens now: the connect is refused with its box, and the link stays closed.
    aufbauen();
    ASSERT_EQ(errorTexts().size(), 2U);
    EXPECT_EQ(errorTexts().back().toStdString(),
              "Keine Verbindung zu " + session.simPath() + " (Verbindung abgelehnt)");
    expectClosed();

    // A new simulator on the same port: "aufbauen" connects again, and the polls go on.
    const std::size_t before = session.simLog().size();
    session.restartSim();
    aufbauen();
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_EQ(panel().PortLabel.text(), name);
    ASSERT_TRUE(waitForPolls(session, 2, before)) << shown(session.simLog());
    expectConnectSequence(session.simLog(), before);
    EXPECT_EQ(errorTexts().size(), 2U);
    EXPECT_TRUE(panel().TeleskopTimer.enabled());
}

} // namespace
} // namespace vantiro::e2e
