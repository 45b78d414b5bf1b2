// INDI's LX200 drivers (Classic, Autostar, GPS, OnStep), connected over TCP to the panel's shared
// link, read the position and slew, their commands between the panel's polls.

#include "FaultWatch.h"
#include "IndiDriver.h"
#include "ShareSupport.h"

#include "app/VANTIRODEF.h"
#include "apps/panel/PanelApp.h"
#include "panel/MainUnit.h"
#include "qt/ShareServer.h"
#include "toolkit/Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vantiro::e2e {
namespace {

// The goto's target: circumpolar at the simulator's site (53d33' N), at its lowest still 23.5
// degrees high, so that the telescope takes it at any hour.
constexpr const char* kTarget = "EQUATORIAL_EOD_COORD.RA=15;DEC=60";
constexpr double kTargetRaHours = 15;
constexpr double kTargetDecDeg = 60;
constexpr const char* kTargetRaShown = "15h 00' 00\"";
constexpr const char* kTargetDecShown = "+60\xB0 00' 00\"";

bool indiInstalled(const std::string& driver) {
    return std::system(("command -v indiserver >/dev/null && command -v " + driver +
                        " >/dev/null && command -v indi_getprop >/dev/null")
                           .c_str()) == 0;
}

TEST(ShareE2E, IndiConnectsReadsSyncsAndSlewsThroughThePanel) {
    if (!indiInstalled("indi_lx200classic")) {
        GTEST_SKIP() << "indi-bin is not installed (scripts/install-deps.sh installs it)";
    }
    Shared run({"--slew-rate", "20", "--settle", "300", "--date-pause", "300"});
    run.ready();
    Indi indi(run.session);
    ASSERT_TRUE(indi.running()) << "indiserver does not start";
    ASSERT_TRUE(indi.connectTo(run.sharePort)) << shown(run.session.simLog());
    // The simulator starts 45 degrees above the southern horizon of its first site (53d33' N).
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 8.55, 0.01));

    ASSERT_TRUE(indi.set("ON_COORD_SET.SYNC=On"));
    ASSERT_TRUE(indi.set("EQUATORIAL_EOD_COORD.RA=14.5;DEC=30"));
    EXPECT_TRUE(logged(run.session, ":CM#"));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.RA", 14.5, 0.001));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 30, 0.01));

    ASSERT_TRUE(indi.set("ON_COORD_SET.TRACK=On"));
    ASSERT_TRUE(indi.set(kTarget));
    EXPECT_TRUE(logged(run.session, ":MS#"));
    ASSERT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.RA", kTargetRaHours, 0.001));
    EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", kTargetDecDeg, 0.01));
    EXPECT_TRUE(indi.waitFor("EQUATORIAL_EOD_COORD._STATE", "Ok", 30s));

    // The client's goto shows in the panel's polls, as the telescope has it.
    EXPECT_TRUE(runEventsUntil([&] {
        return run.p.RektLabel.text() == kTargetRaShown &&
               run.p.DeklLabel.text() == kTargetDecShown;
    }));
    EXPECT_EQ(run.fields.firstWrong(), "");
    EXPECT_EQ(run.boxes.errors(), 0) << run.boxes.list();

    // Every query of the panel's poll that the driver does not send itself sits in a whole poll:
    // nothing of the driver's came between the poll's eight queries.
    const auto log = run.session.simLog();
    const auto polls = fullPolls(log);
    std::vector<bool> inPoll(log.size(), false);
    for (std::size_t start : polls) {
        std::fill(inPoll.begin() + long(start), inPoll.begin() + long(start + 8), true);
    }
    std::size_t driver = 0;
    for (std::size_t i = kConnectLength; i < log.size(); ++i) {
        const std::string& c = log[i].command;
        if (c == ":GZ#" || c == ":GA#" || c == ":GS#") {
            EXPECT_TRUE(inPoll[i]) << "broken poll at " << i << "\n" << shown(log);
        } else if (!inPoll[i]) {
            ++driver;
        }
    }
    EXPECT_GT(driver, 10u) << shown(log);
    EXPECT_GT(polls.size(), 4u);
}

// A goto the telescope refuses ends the test's wait on it at once, naming the refusal in the
// driver's words, with the simulator's log. The telescope's clock is set to an hour when the
// target (RA 15h, Dec +35) stands below the horizon.
TEST(ShareE2E, IndiGotoRefusedEndsTheWaitAtOnceNamingTheRefusal) {
    if (!indiInstalled("indi_lx200classic")) {
        GTEST_SKIP() << "indi-bin is not installed (scripts/install-deps.sh installs it)";
    }
    Shared run({"--utc", "2027-01-04T19:00:00Z", "--settle", "300"});
    run.ready();
    Indi indi(run.session);
    ASSERT_TRUE(indi.running()) << "indiserver does not start";
    ASSERT_TRUE(indi.connectTo(run.sharePort)) << shown(run.session.simLog());
    ASSERT_TRUE(indi.set("ON_COORD_SET.TRACK=On"));
    ASSERT_TRUE(indi.set("EQUATORIAL_EOD_COORD.RA=15;DEC=35"));
    const auto asked = std::chrono::steady_clock::now();
    const ::testing::AssertionResult reached = indi.waitNear("EQUATORIAL_EOD_COORD.RA", 15, 0.001);
    const auto waited = std::chrono::steady_clock::now() - asked;
    EXPECT_FALSE(reached);
    EXPECT_LT(waited, 5s);
    const std::string why = reached.message();
    EXPECT_NE(why.find("refused"), std::string::npos) << why;
    EXPECT_NE(why.find("Object below horizon"), std::string::npos) << why;
    EXPECT_NE(why.find(":MS#"), std::string::npos) << why; // the simulator's log
    // Every later wait on the position ends at once too.
    EXPECT_FALSE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 35, 0.01));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 6s);
}

// The drivers of later models send identification queries a classic does not know (":GVP#",
// ":GVD#", OnStep's own); over the shared link each connects, reads the position and slews.
// OnStep's driver reads the position only through its own status query (":GU#"), which neither a
// classic nor the simulator answers (straight to the simulator it shows 0/0 too): for it the
// slew is checked at the telescope, in the panel's fields.
struct LaterDriver {
    const char* driver;
    const char* device;
    bool readsPosition;
};

class LaterIndiDriver : public ::testing::TestWithParam<LaterDriver> {};

TEST_P(LaterIndiDriver, ConnectsReadsAndSlewsThroughThePanel) {
    const LaterDriver& d = GetParam();
    if (!indiInstalled(d.driver)) {
        GTEST_SKIP() << "indi-bin is not installed (scripts/install-deps.sh installs it)";
    }
    Shared run({"--slew-rate", "20", "--settle", "300", "--date-pause", "300"});
    run.ready();
    Indi indi(run.session, d.driver, d.device);
    ASSERT_TRUE(indi.running()) << "indiserver does not start";
    // OnStep's connect waits seconds on each query a classic does not answer.
    ASSERT_TRUE(indi.connectTo(run.sharePort, 60s)) << shown(run.session.simLog());
    if (d.readsPosition) {
        EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", 8.55, 0.01, 40s));
    }
    ASSERT_TRUE(indi.set("ON_COORD_SET.TRACK=On"));
    ASSERT_TRUE(indi.set(kTarget));
    EXPECT_TRUE(logged(run.session, ":MS#", 40s)) << shown(run.session.simLog());
    if (d.readsPosition) {
        ASSERT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.RA", kTargetRaHours, 0.01, 40s));
        EXPECT_TRUE(indi.waitNear("EQUATORIAL_EOD_COORD.DEC", kTargetDecDeg, 0.1, 40s));
    }
    EXPECT_TRUE(indi.waitUntil(
        [&] {
            return run.p.RektLabel.text() == kTargetRaShown &&
                   run.p.DeklLabel.text() == kTargetDecShown;
        },
        "the target in the panel's fields", 30s))
        << run.p.RektLabel.text() << " " << run.p.DeklLabel.text();
    EXPECT_EQ(indi.get("CONNECTION.CONNECT"), "On");
    EXPECT_EQ(run.fields.firstWrong(), "");
}

INSTANTIATE_TEST_SUITE_P(ShareE2E, LaterIndiDriver,
                         ::testing::Values(LaterDriver{"indi_lx200autostar", "LX200 Autostar",
                                                       true},
                                           LaterDriver{"indi_lx200gps", "LX200 GPS", true},
                                           LaterDriver{"indi_lx200_OnStep", "LX200 OnStep", false}),
                         [](const auto& info) { return std::string(info.param.driver); });

} // namespace
} // namespace vantiro::e2e
