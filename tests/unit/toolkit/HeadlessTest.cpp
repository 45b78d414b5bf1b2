/*
 * These tests pin the headless platform on which the other toolkit tests rely: virtual time,
 * timers, message boxes and scripted input. Time moves only when a test advances it or when a box
 * is given a duration, and due timers fire on the way, at their exact moments. Boxes are recorded
 * instead of shown, and ticks go on underneath them. The tests also fix what stops a timer and
 * what a box does to a button that is held down.
 */
#include "toolkit/Headless.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
    // Fast is due at 500, 1000, 1500 and 2000, slow at 1000 and 2000. Where both are due, fast
    // goes first, which gives f, fs, f, fs.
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
    // The 700 ms spent disabled do not count: the first tick comes a full 1000 ms after this line.
    t.setEnabled(true);
    platform.advance(999ms);
    EXPECT_EQ(ticks, 0);
    platform.advance(1ms);
    EXPECT_EQ(ticks, 1);
    platform.advance(500ms);
    // The 500 ms already waited are dropped, so the next tick is due 2000 ms from here.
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
    // The first box stays open for 1000 ms, so ticks at 500 and 1000 run beneath it. Their own
    // boxes are recorded but let no further time pass; otherwise each would bring new ticks and
    // new boxes. That makes 1 + 2 = 3 boxes.
    platform.timeInBox = 1000ms;
    platform.showError("first");
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(platform.boxes.size(), 3U);
}

TEST_F(HeadlessTest, ClockRunsWithVirtualTimeAcrossMidnight) {
    platform.setClock(2000, 12, 31, 23, 59, 59, 500);
    platform.advance(600ms);
    const LocalDateTime t = platform.now();
    // 23:59:59.500 plus 600 ms is 100 ms past midnight. The last field is the weekday counted from
    // Sunday as 1, so 2 is a Monday.
    EXPECT_EQ(t, (LocalDateTime{2001, 1, 1, 0, 0, 0, 100, 2}));
}

TEST_F(HeadlessTest, InputBoxAnswersFromTheScriptThenCancels) {
    platform.inputAnswers = {std::string("31")};
    EXPECT_EQ(platform.inputBox("Messier", "Nummer", ""), std::optional<std::string>("31"));
    // The single scripted answer is used up, so this call returns as if the user had cancelled.
    EXPECT_EQ(platform.inputBox("Messier", "Nummer", ""), std::nullopt);
    EXPECT_EQ(platform.boxes.back().caption, "Messier");
}

TEST_F(HeadlessTest, IntervalsBeyondTheSigned32BitRangeFireOnTime) {
    Form form{"f", "f", 10, 10};
    int ticks = 0;
    // 71582 * 60000 ms lies above the signed limit of 2147483647 but still below 2^32, so a signed
    // 32-bit interval would turn negative.
    constexpr Timer::Interval kLongest = 4'294'920'000U; // 71582 minutes
    Timer t{form, "KometTimer", kLongest, true};
    t.onTimer = [&] { ++ticks; };
    EXPECT_EQ(t.interval(), kLongest);
    platform.advance(std::chrono::milliseconds(kLongest - 1));
    EXPECT_EQ(ticks, 0);
    platform.advance(1ms);
    EXPECT_EQ(ticks, 1);
    platform.advance(std::chrono::milliseconds(kLongest));
    EXPECT_EQ(ticks, 2);
}

TEST_F(HeadlessTest, ATimerKeepsTickingUnderABoxItsOwnHandlerOpened) {
    Form form{"f", "f", 10, 10};
    std::vector<std::int64_t> at;
    Timer t{form, "SystemTimer", 500, true};
    t.onTimer = [&] {
        at.push_back(platform.elapsedMs());
        if (at.size() == 1) {
            platform.showInfo("Es wurden 0 Bahnelemente eingelesen");
        }
    };
    // The first tick at 500 opens a box that lasts until 2100, so the ticks at 1000, 1500 and 2000
    // run while that handler has not yet returned.
    platform.timeInBox = 1600ms;
    platform.advance(500ms);
    EXPECT_EQ(at, (std::vector<std::int64_t>{500, 1000, 1500, 2000}));
}

TEST_F(HeadlessTest, ShowNowShowsAtOnceAndRunsNoTick) {
    Form form{"UpdateInfoForm", "", 279, 53};
    int ticks = 0;
    Timer t{form, "t", 1, true};
    t.onTimer = [&] { ++ticks; };
    // With an interval of 1 ms, the timer would give away even the smallest advance of time.
    form.showNow();
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(platform.shownNow, std::vector<std::string>{"UpdateInfoForm"});
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(platform.elapsedMs(), 0);
}

TEST_F(HeadlessTest, NoTimerFiresOnceTheMainFormHasClosed) {
    Form main{"main", "main", 10, 10};
    main.setMainForm(true);
    main.show();
    int ticks = 0;
    Timer t{main, "t", 100, true};
    t.onTimer = [&] {
        if (++ticks == 2) {
            main.close();
        }
    };
    // This span has room for ten ticks, but the second one closes the main form at 200 ms and the
    // rest are dropped.
    platform.advance(1000ms);
    EXPECT_TRUE(platform.quitRequested);
    EXPECT_EQ(ticks, 2);
}

TEST_F(HeadlessTest, ABoxEndsAHeldButtonsPressBeforeItOpens) {
    Form form{"f", "f", 100, 100};
    Button nord{form, "NordButton", {}, "N"};
    std::string log;
    nord.onMouseDown = [&] { log += "down "; };
    nord.onMouseUp = [&] { log += "up "; };
    nord.press();
    platform.showError("Kommunikationsfehler");
    log += "box ";
    // A second "up " here would mean that the box had not ended the hold.
    nord.release(); // the mouse is let go after the box: the hold is over already
    EXPECT_EQ(log, "down up box ");
    // A box opened by the press's own handler ends the hold too, once.
    log.clear();
    nord.onMouseDown = [&] {
        log += "down ";
        platform.showError("Kommunikationsfehler");
    };
    nord.press();
    nord.release();
    EXPECT_EQ(log, "down up ");
    ASSERT_EQ(platform.boxes.size(), 2U);
}

} // namespace
} // namespace vantiro::tk
