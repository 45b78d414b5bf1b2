// The panel's side of the wire as it runs for real: the four link operations through the Qt
// serial port, against vantiro-sim on a pseudo-terminal paced at 9600 baud.

#include "link/Kommunikation.h"
#include "qt/QtSerialPort.h"
#include "tests/e2e/sim/SimProcess.h"
#include "tests/support/Antworten.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <thread>

namespace vantiro {
namespace {

using testing::fits;

struct LinkE2E : ::testing::Test {
    sim::test::SimProcess sim{{"--pty", "--pace", "--date-pause", "1500"}};
    qt::QtSerialPort port;
    std::string antwort; // the last reply read

    void SetUp() override {
        ASSERT_FALSE(sim.where().empty()) << "vantiro-sim printed no device path";
        port.open(sim.where());
        PufferLeeren(port);
    }
    std::string frage(const std::string& befehl) {
        EXPECT_TRUE(BefehlSenden(port, befehl)) << befehl;
        antwort = AntwortLesen(port);
        return antwort;
    }
};

TEST_F(LinkE2E, StatusPollInBothPrecisions) {
    ASSERT_TRUE(BefehlSenden(port, "\x06"));
    antwort = ZeichenLesen(port);
    EXPECT_EQ(antwort, "P");

    EXPECT_TRUE(fits(frage("#:GR#"), "99:99.9#")) << antwort;
    EXPECT_TRUE(BefehlSenden(port, "#:U#")); // no reply
    for (const auto& p : testing::kStatusMuster) {
        EXPECT_TRUE(fits(frage(p.command), p.pattern)) << p.command << " -> " << antwort;
    }
}

TEST_F(LinkE2E, DateChangeRepliesNeedTheLongTimeOut) {
    ASSERT_TRUE(BefehlSenden(port, "#:SC12/30/26#"));
    antwort = ZeichenLesen(port);
    EXPECT_EQ(antwort, "1");
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "Updating        planetary data. #");
    // The planet data take longer than an ordinary reply may.
    antwort = AntwortLesen(port);
    EXPECT_EQ(antwort, "");
    antwort = AntwortLesen(port, kDatumwechselAntwort);
    EXPECT_EQ(antwort, std::string(32, ' ') + "#");
}

TEST_F(LinkE2E, AStaleByteIsGoneAfterPufferLeeren) {
    ASSERT_TRUE(BefehlSenden(port, "#:Sr12:00:00#")); // its "1" is left unread
    EXPECT_EQ(frage("#:GM#").front(), '1');
    ASSERT_TRUE(BefehlSenden(port, "#:Sr12:00:00#"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // let the "1" arrive
    PufferLeeren(port);
    EXPECT_EQ(frage("#:GM#"), "HAM#");
}

} // namespace
} // namespace vantiro

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the Qt serial port needs one
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
