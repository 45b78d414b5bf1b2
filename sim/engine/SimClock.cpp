/*
 * Supplies the moments the engine is driven with, from the host's clock or from a settable one,
 * and turns civil UTC dates into such moments. The two clocks share one contract: after
 * waitUntil(t), the first has slept and the second has moved its own time forward. The parser
 * walks the text with one shared index, which digits() and skip() advance, and hands the checked
 * fields to utcTime().
 */
#include "sim/engine/SimClock.h"

#include <ctime>
#include <thread>

namespace vantiro::sim {

SimTime SystemClock::now() const {
    return std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now());
}

void SystemClock::waitUntil(SimTime t) {
    // Sleep for the difference: the steady clock is not bent by a changed wall clock.
    Duration left = t - now();
    if (left > Duration::zero()) {
        std::this_thread::sleep_for(left);
    }
}

SimTime ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void ManualClock::waitUntil(SimTime t) {
    std::lock_guard lock(mutex_);
    // Waiting for a moment already past leaves the time alone; going backward takes set() or a
    // negative advance().
    if (t > now_) {
        now_ = t;
    }
}

void ManualClock::set(SimTime t) {
    std::lock_guard lock(mutex_);
    now_ = t;
}

void ManualClock::advance(Duration d) {
    std::lock_guard lock(mutex_);
    now_ += d;
}

double hostUtcOffsetHours() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff counts seconds east of UTC, so the sign is turned: a zone one hour ahead has 3600
    // and gives -1.
    return -double(local.tm_gmtoff) / 3600.0;
}

namespace {

// `count` digits at `at`, advancing it; nullopt unless all are there.
std::optional<int> digits(std::string_view text, std::size_t& at, std::size_t count) {
    // Checking the length first keeps the loop inside the text. After a wrong character the index
    // may already have moved, so a caller has to give up on nullopt.
    if (text.size() < at + count) {
        return std::nullopt;
    }
    int value = 0;
    for (std::size_t end = at + count; at < end; ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

bool skip(std::string_view text, std::size_t& at, char c) {
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

} // namespace

std::optional<SimTime> parseUtcTime(std::string_view text) {
    std::size_t at = 0;
    const auto year = digits(text, at, 4);
    if (!year || !skip(text, at, '-')) {
        return std::nullopt;
    }
    const auto month = digits(text, at, 2);
    if (!month || !skip(text, at, '-')) {
        return std::nullopt;
    }
    const auto day = digits(text, at, 2);
    if (!day || !skip(text, at, 'T')) {
        return std::nullopt;
    }
    const auto hour = digits(text, at, 2);
    if (!hour || !skip(text, at, ':')) {
        return std::nullopt;
    }
    const auto minute = digits(text, at, 2);
    std::optional<int> second = 0;
    // Without a colon the seconds stay 0; with one, two digits must follow. A failed minute or
    // second is caught in the joint test below.
    if (skip(text, at, ':')) {
        second = digits(text, at, 2);
    }
    skip(text, at, 'Z');
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{*year}, std::chrono::month(unsigned(*month)),
                              std::chrono::day(unsigned(*day))};
    // The index must have reached the end, which rejects trailing text. ok() refuses days such as
    // 30 February, and a leap second written as 60 is refused too.
    if (!minute || !second || at != text.size() || !date.ok() || *hour > 23 || *minute > 59 ||
        *second > 59) {
        return std::nullopt;
    }
    return utcTime(*year, *month, *day, *hour, *minute, *second);
}

SimTime utcTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    // Nothing is validated here: 30 February would roll over into March. The chrono types are
    // spelled out in full because the parameters hide their names.
    sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                   std::chrono::day(unsigned(day))};
    return SimTime(date) + hours(hour) + minutes(minute) + seconds(second);
}

} // namespace vantiro::sim
