#include "toolkit/Headless.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <string>

namespace vantiro::tk {
namespace {

using namespace std::chrono_literals;

struct HeadlessTest : ::testing::Test {
    HeadlessPlatform platform;
    HeadlessTest() { setPlatform(&platform); }
    ~HeadlessTest() override { setPlatform(nullptr); }
};

TEST_F(HeadlessTest, TimersFireInDueOrder) {
    Form form{"f", "f", 10, 10};
    std::string log;
    Timer fast{form, "fast", 500, true};
    Timer slow{form, "slow", 1000, true};
    Timer off{form, "off", 100, false};
    fast.onTimer = [&] { log += 'f'; };
    slow.onTimer = [&] { log += 's'; };
    off.onTimer = [&] { log += 'o'; };
    platform.advance(2000ms);
    EXPECT_EQ(log, "ffsffs");
    EXPECT_EQ(platform.elapsedMs(), 2000);
}

TEST_F(HeadlessTest, EnablingOrANewIntervalStartsThePeriodAnew) {
    Form form{"f", "f", 10, 10};
    int ticks = 0;
    Timer t{form, "t", 1000, false};
    t.onTimer = [&] { ++ticks; };
    platform.advance(700ms);
    t.setEnabled(true);
    platform.advance(999ms);
    EXPECT_EQ(ticks, 0);
    platform.advance(1ms);
    EXPECT_EQ(ticks, 1);
    platform.advance(500ms);
    t.setInterval(2000);
    platform.advance(1999ms);
    EXPECT_EQ(ticks, 1);
    platform.advance(1ms);
    EXPECT_EQ(ticks, 2);
}

TEST_F(HeadlessTest, ATimerStoppedByItsOwnTickFiresNoMore) {
    Form form{"f", "f", 10, 10};
    int ticks = 0;
    Timer t{form, "t", 100, true};
    t.onTimer = [&] {
        ++ticks;
        t.setEnabled(false);
    };
    platform.advance(1000ms);
    EXPECT_EQ(ticks, 1);
}

TEST_F(HeadlessTest, TicksRunUnderneathAnOpenBox) {
    Form form{"f", "f", 10, 10};
    int ticks = 0;
    Timer t{form, "t", 500, true};
    t.onTimer = [&] {
        ++ticks;
        platform.showError("Kommunikationsfehler"); // a box per tick must not nest without end
    };
    platform.timeInBox = 1000ms;
    platform.showError("first");
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(platform.boxes.size(), 3U);
}

TEST_F(HeadlessTest, ClockRunsWithVirtualTimeAcrossMidnight) {
    platform.setClock(2000, 12, 31, 23, 59, 59, 500);
    platform.advance(600ms);
    const LocalDateTime t = platform.now();
    EXPECT_EQ(t, (LocalDateTime{2001, 1, 1, 0, 0, 0, 100, 2}));
}

TEST_F(HeadlessTest, InputBoxAnswersFromTheScriptThenCancels) {
    platform.inputAnswers = {std::string("31")};
    EXPECT_EQ(platform.inputBox("Messier", "Nummer", ""), std::optional<std::string>("31"));
    EXPECT_EQ(platform.inputBox("Messier", "Nummer", ""), std::nullopt);
    EXPECT_EQ(platform.boxes.back().caption, "Messier");
}

} // namespace
} // namespace vantiro::tk
