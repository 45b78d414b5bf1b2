/*
 * Simulates a platform on virtual time: nowMs_ counts elapsed milliseconds and moves only in
 * advance(), while clockBaseMs_ turns it into a local date. Timers report to timerChanged(), which
 * keeps their due times in due_, and advance() fires them from there. Each box ends button holds,
 * is recorded, and then may let time pass through advance(). That call can come from a handler
 * which advance() itself is running, so the loop there must tolerate re-entry.
 */
#include "toolkit/Headless.h"

#include "toolkit/Form.h"

#include <algorithm>
#include <cstdint>

namespace vantiro::tk {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end. 1970-01-01 becomes year
    // 1969 with era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153U * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2U) / 5U +
                         static_cast<unsigned>(d) - 1U;
    const unsigned doe = yoe * 365U + yoe / 4U - yoe / 100U + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of daysFromCivil. Day 0 gives doe 135080, yoe 369, doy 306 and mp 10, hence January
// 1; the months January and February add the year back, giving 1970.
void civilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460U + doe / 36524U - doe / 146096U) / 365U;
    const unsigned doy = doe - (365U * yoe + yoe / 4U - yoe / 100U);
    const unsigned mp = (5U * doy + 2U) / 153U;
    d = static_cast<int>(doy - (153U * mp + 2U) / 5U + 1U);
    m = static_cast<int>(mp < 10U ? mp + 3U : mp - 9U);
    y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0));
}

} // namespace

HeadlessPlatform::HeadlessPlatform() {
    setClock(2001, 6, 21, 14, 5, 9);
}

void HeadlessPlatform::setClock(int year, int month, int day, int hour, int minute, int second,
                                int ms) {
    // Subtracting nowMs_ makes now() return exactly the given time at this moment, however much
    // virtual time has already passed. Due times are untouched.
    clockBaseMs_ = daysFromCivil(year, month, day) * kMsPerDay +
                   ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + ms - nowMs_;
}

LocalDateTime HeadlessPlatform::now() {
    const std::int64_t t = clockBaseMs_ + nowMs_;
    std::int64_t days = t / kMsPerDay;
    std::int64_t inDay = t % kMsPerDay;
    // Division truncates toward zero, so times before 1970 need a correction: t = -1 gives day 0
    // and inDay -1, which become day -1 and 86399999, the last millisecond of 1969-12-31.
    if (inDay < 0) {
        inDay += kMsPerDay;
        days -= 1;
    }
    LocalDateTime out;
    civilFromDays(days, out.year, out.month, out.day);
    out.hour = static_cast<int>(inDay / 3'600'000);
    out.minute = static_cast<int>(inDay / 60'000 % 60);
    out.second = static_cast<int>(inDay / 1000 % 60);
    out.millisecond = static_cast<int>(inDay % 1000);
    out.dayOfWeek = weekday(out.year, out.month, out.day);
    return out;
}

// Searches due_ afresh for each tick, because a handler may add, remove or reschedule timers. With
// an interval of 300, advance(1000) from 0 fires at 300, 600 and 900 and leaves the next tick due
// at 1200.
void HeadlessPlatform::advance(std::chrono::milliseconds span) {
    const std::int64_t target = nowMs_ + span.count();
    while (!quitRequested) {
        Timer* next = nullptr;
        Due best{};
        for (const auto& [timer, due] : due_) {
            // The map is sorted by pointer, so ties need the explicit order number to fire in
            // order of creation.
            if (due.at <= target && (next == nullptr || due.at < best.at ||
                                     (due.at == best.at && due.order < best.order))) {
                next = timer;
                best = due;
            }
        }
        if (next == nullptr) {
            break;
        }
        nowMs_ = std::max(nowMs_, best.at);
        // Rescheduled before the handler runs: a handler that disables, changes or destroys its
        // timer then has the last word. Counting from the due time keeps the period free of drift.
        due_[next].at = best.at + static_cast<std::int64_t>(next->interval());
        next->fire();
    }
    // A box opened by a handler may already have moved time past this target; the clock must not
    // go back.
    nowMs_ = std::max(nowMs_, target);
}

void HeadlessPlatform::boxOpen() {
    // A held button loses the mouse to the box: its release comes first.
    Button::releaseAll();
}

void HeadlessPlatform::boxWait() {
    // Ticks run underneath a modal box; a box opened from such a tick lets no further time pass,
    // so that a box per tick cannot nest without end.
    if (timeInBox.count() > 0 && boxDepth_ == 0) {
        // With timeInBox 1000 and a 300 ms timer that opens a box on each tick, the first box lets
        // three more ticks run; their boxes find the depth at 1 and return at once.
        ++boxDepth_;
        advance(timeInBox);
        --boxDepth_;
    }
}

void HeadlessPlatform::showError(const std::string& text) {
    boxOpen();
    boxes.push_back({Box::Kind::Error, text, {}});
    boxWait();
}

void HeadlessPlatform::showInfo(const std::string& text) {
    boxOpen();
    boxes.push_back({Box::Kind::Info, text, {}});
    boxWait();
}

std::optional<std::string> HeadlessPlatform::inputBox(const std::string& caption,
                                                      const std::string& prompt,
                                                      const std::string& value) {
    boxOpen();
    boxes.push_back({Box::Kind::Input, prompt, caption});
    boxWait();
    // Answers are taken after the wait, so an input box opened by a tick underneath takes the
    // front answer before this one does.
    if (inputAnswers.empty()) {
        return std::nullopt;
    }
    auto answer = inputAnswers.front();
    inputAnswers.pop_front();
    (void)value;
    return answer;
}

void HeadlessPlatform::timerChanged(Timer& timer) {
    auto it = due_.find(&timer);
    const std::uint64_t order = it != due_.end() ? it->second.order : nextOrder_++;
    if (timer.enabled() && timer.interval() > 0) {
        due_[&timer] = {nowMs_ + static_cast<std::int64_t>(timer.interval()), order};
    } else if (it != due_.end()) {
        // Keep the creation order for a later restart.
        it->second.at = INT64_MAX;
    } else {
        due_[&timer] = {INT64_MAX, order};
    }
}

void HeadlessPlatform::timerRemoved(Timer& timer) {
    due_.erase(&timer);
}

void HeadlessPlatform::showNow(Form& form) {
    // Painting runs no handler and lets no time pass.
    form.show();
    // Recorded on each call, even when the form was visible already and show() did nothing.
    shownNow.push_back(form.name());
}

} // namespace vantiro::tk
