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
    return -double(local.tm_gmtoff) / 3600.0;
}

SimTime utcTime(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                   std::chrono::day(unsigned(day))};
    return SimTime(date) + hours(hour) + minutes(minute) + seconds(second);
}

} // namespace vantiro::sim
