// The link as a user gets it: the real panel program, started with --port and --connect against
// vantiro-sim on a pseudo-terminal, connects, polls the telescope every half second, ends
// cleanly on SIGTERM, and survives the port vanishing under it.

#include "PanelSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace vantiro::e2e {
namespace {

TEST(PanelLink, ConnectsAtStartAndPollsEveryHalfSecondThenEndsOnSigterm) {
    PanelSession session;
    PanelProcess panel(session, {"--port", session.simPath(), "--connect"});
    const bool polled = waitForPolls(session, 6);
    const std::vector<SimCommand> log = session.simLog();
    ASSERT_TRUE(polled) << shown(log) << "\n" << panel.output();
    expectConnectSequence(log);

    // From the connect's end on, nothing but whole polls, one after another (nothing pending).
    const std::vector<std::size_t> polls = backToBackPolls(log);
    // About 500 ms apart: a timer never comes early, and late only by what the machine's load
    // adds.
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    long long sum = 0;
    for (std::size_t k = 1; k < polls.size(); ++k) {
        const auto gap = duration_cast<milliseconds>(log[polls[k]].time - log[polls[k - 1]].time);
        EXPECT_GE(gap.count(), 400) << "poll " << k;
        EXPECT_LE(gap.count(), 3000) << "poll " << k;
        sum += gap.count();
    }
    const long long mean = sum / static_cast<long long>(polls.size() - 1);
    EXPECT_GE(mean, 450);
    EXPECT_LE(mean, 1000);

    // SIGTERM closes the panel as its close box does: the settings are written, the program
    // ends, and with the automation not armed no command goes out.
    const std::size_t before = session.simLog().size();
    EXPECT_EQ(panel.terminate(), 0) << panel.output();
    EXPECT_EQ(session.dir().read("Vantiro.ini").size(), 168U);
    const std::vector<SimCommand> after = session.simLog();
    for (std::size_t i = before; i < after.size(); ++i) {
        EXPECT_NE(after[i].command, ":U#") << "sent at the close";
    }
}

TEST(PanelLink, APortThatVanishesLeavesTheProgramRunningAndItEndsCleanly) {
    PanelSession session;
    PanelProcess panel(session, {"--port", session.simPath(), "--connect"});
    ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog()) << "\n" << panel.output();
    session.stopSim(); // the pseudo-terminal goes: as an unplugged USB adapter
    runEventsFor(3s);  // ticks that find the port gone, under whatever box it shows
    EXPECT_TRUE(panel.running()) << panel.output();
    EXPECT_EQ(panel.terminate(), 0) << panel.output();
    EXPECT_EQ(session.dir().read("Vantiro.ini").size(), 168U);
}

// Under a file-size limit (ulimit -f) below one record, the close that SIGTERM asks for cannot
// write the settings: the write fails with its error box instead of SIGXFSZ ending the panel,
// the panel stays open and polls on, the old Vantiro.ini stays and no Vantiro.ini.neu is left.
// The limit is set once the panel runs, so that its own start-up output is not cut.
TEST(PanelLink, AFileSizeLimitFailsTheSettingsWriteAndThePanelStaysOpen) {
    PanelSession session;
    std::string alt(168, '\0');
    alt[34] = 3, alt[35] = 'A', alt[36] = 'l', alt[37] = 't';
    session.dir().write("Vantiro.ini", alt);
    PanelProcess panel(session, {"--port", session.simPath(), "--connect"});
    ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog()) << panel.output();
    rlimit frei{};
    ASSERT_EQ(::prlimit(panel.pid(), RLIMIT_FSIZE, nullptr, &frei), 0);
    rlimit klein = frei;
    klein.rlim_cur = 100; // below one record
    ASSERT_EQ(::prlimit(panel.pid(), RLIMIT_FSIZE, &klein, nullptr), 0);

    const std::size_t vorher = session.simLog().size();
    ASSERT_EQ(::kill(panel.pid(), SIGTERM), 0);
    ASSERT_TRUE(waitForPolls(session, 3, vorher)) << "the panel polls on after its failed close\n"
                                                  << shown(session.simLog());
    EXPECT_TRUE(panel.running());
    EXPECT_EQ(session.dir().read("Vantiro.ini"), alt);
    EXPECT_FALSE(session.dir().exists("Vantiro.ini.neu"));

    // Without the limit the next close writes the settings and ends the program, under the box.
    ASSERT_EQ(::prlimit(panel.pid(), RLIMIT_FSIZE, &frei, nullptr), 0);
    EXPECT_EQ(panel.terminate(), 0) << panel.output();
    EXPECT_EQ(session.dir().read("Vantiro.ini").size(), 168U);
    EXPECT_FALSE(session.dir().exists("Vantiro.ini.neu"));
}

// The same inside this process, where the panel's state can be seen: the link is closed as a
// disconnect closes it, and the port's error is shown once.
TEST(PanelLink, AVanishedPortClosesTheLinkWithOneErrorBox) {
    PanelSession session;
    qt::ProgramOptions options;
    options.ports = {session.simPath()};
    options.connect = true;
    qt::PanelApp app(options, session.dir().path().string());
    std::vector<qt::QtPlatform::Box> boxes;
    app.platform().boxPresenter = [&](const qt::QtPlatform::Box& box) { boxes.push_back(box); };
    TLX200Form& panel = app.programm().panel();

    ASSERT_TRUE(waitForPolls(session, 2)) << shown(session.simLog());
    EXPECT_TRUE(V().TeleskopVerbunden);
    EXPECT_EQ(panel.PortLabel.text(), session.simPath());

    session.stopSim();
    EXPECT_TRUE(runEventsUntil([] { return !V().TeleskopVerbunden; }, 10s));
    runEventsFor(2s); // further ticks add nothing
    expectLinkClosed(app);
    const std::vector<QString> errors = errorTexts(boxes);
    EXPECT_EQ(errors.size(), 1U);
    for (const QString& text : errors) {
        EXPECT_TRUE(text.contains("function failed (win error code: ")) << text.toStdString();
    }
}

} // namespace
} // namespace vantiro::e2e
