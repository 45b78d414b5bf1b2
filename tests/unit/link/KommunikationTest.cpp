#include "link/Kommunikation.h"

#include "app/VANTIRODEF.h"
#include "link/ScriptedPort.h"

#include <gtest/gtest.h>

namespace vantiro {
namespace {

using namespace std::chrono_literals;

struct LinkTest : ::testing::Test {
    ScriptedPort port;
    LinkTest() {
        V() = VantiroDef{};
        port.open("COM1");
    }
};

TEST_F(LinkTest, BefehlSendenTellsWhetherAnythingWentOut) {
    EXPECT_TRUE(BefehlSenden(port, "#:GR#"));
    EXPECT_FALSE(BefehlSenden(port, "")); // an empty command writes nothing
    port.writesFail = true;
    EXPECT_FALSE(BefehlSenden(port, "#:GD#"));
    EXPECT_EQ(port.writes, std::vector<std::string>{"#:GR#"});
}

TEST_F(LinkTest, AntwortLesenReadsUpToAndIncludingTheHash) {
    const struct {
        const char* what;
        std::string incoming;
        std::string antwort;
        std::string left;
    } cases[] = {
        {"whole reply", "12:34:56#", "12:34:56#", ""},
        {"next reply stays waiting",
         "12:34:56#+53\xDF"
         "36#",
         "12:34:56#",
         "+53\xDF"
         "36#"},
        {"degree mark stays one byte",
         "+53\xDF"
         "36#",
         "+53\xDF"
         "36#",
         ""},
        {"lone hash", "#", "#", ""},
        {"NUL inside", std::string("A\0B#", 4), std::string("A\0B#", 4), ""},
    };
    for (const auto& c : cases) {
        port.input = c.incoming;
        AntwortLesen(port);
        EXPECT_EQ(V().Antwort, c.antwort) << c.what;
        EXPECT_EQ(port.input, c.left) << c.what;
    }
    EXPECT_EQ(port.waited, 0ms);
}

TEST_F(LinkTest, StaleBytesBelongToTheReplyUnlessPurgedFirst) {
    port.respond("#:GR#", "12:00:00#");
    port.feed("0");
    BefehlSenden(port, "#:GR#");
    AntwortLesen(port);
    EXPECT_EQ(V().Antwort, "012:00:00#");

    port.feed("0");
    PufferLeeren(port);
    BefehlSenden(port, "#:GR#");
    AntwortLesen(port);
    EXPECT_EQ(V().Antwort, "12:00:00#");
    EXPECT_EQ(port.purges, 1);
}

TEST_F(LinkTest, AntwortLesenGivesUpAfterTheTimeOutKeepingWhatCame) {
    port.feed("12:3");
    AntwortLesen(port);
    EXPECT_EQ(V().Antwort, "12:3");
    EXPECT_EQ(port.waited, kZeichenZeitlimit);

    port.waited = 0ms;
    AntwortLesen(port, kDatumwechselZeitlimit);
    EXPECT_EQ(V().Antwort, "");
    EXPECT_EQ(port.waited, 20s);
}

TEST_F(LinkTest, AntwortLesenEndsAStreamWithoutHashAt1024Bytes) {
    port.feed(std::string(5000, 'x'));
    AntwortLesen(port);
    EXPECT_EQ(V().Antwort, std::string(kAntwortHoechstlaenge, 'x'));
    EXPECT_EQ(port.input.size(), 5000U - 1024U);
    EXPECT_EQ(port.waited, 0ms);
}

TEST_F(LinkTest, ZeichenLesenTakesExactlyOneCharacter) {
    port.feed("10");
    ZeichenLesen(port);
    EXPECT_EQ(V().Antwort, "1");
    ZeichenLesen(port);
    EXPECT_EQ(V().Antwort, "0");
    ZeichenLesen(port);
    EXPECT_EQ(V().Antwort, "");
    EXPECT_EQ(port.waited, kZeichenZeitlimit);
}

TEST_F(LinkTest, PortErrorsReachTheCaller) {
    port.readError = "ReadFile function failed (win error code: 5)";
    EXPECT_THROW(AntwortLesen(port), PortError);
    EXPECT_THROW(ZeichenLesen(port), PortError);
}

} // namespace
} // namespace vantiro
