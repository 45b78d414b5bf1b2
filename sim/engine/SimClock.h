#pragma once
// Time for the simulated telescope. The engine never reads a clock itself: every call gets the
// moment it happens at, so tests drive it with a settable clock and the panel with the real one.

#include <chrono>
#include <mutex>
#include <optional>
#include <string_view>

namespace vantiro::sim {

using Duration = std::chrono::nanoseconds;
// UTC, counted from the Unix epoch.
using SimTime = std::chrono::time_point<std::chrono::system_clock, Duration>;

class Clock {
public:
    virtual ~Clock() = default;
    virtual SimTime now() const = 0;
    // Returns once now() has reached `t`; a real clock sleeps, a settable one jumps there.
    virtual void waitUntil(SimTime t) = 0;
};

class SystemClock final : public Clock {
public:
    SimTime now() const override;
    void waitUntil(SimTime t) override;
};

// Virtual time for tests: it moves only when set, advanced, or waited on.
class ManualClock final : public Clock {
public:
    explicit ManualClock(SimTime start) : now_(start) {}
    SimTime now() const override;
    void waitUntil(SimTime t) override;
    void set(SimTime t);
    void advance(Duration d);

private:
    mutable std::mutex mutex_;
    SimTime now_;
};

// The moment of a civil UTC date and time, for tests and defaults.
SimTime utcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// An instant in UTC as ISO 8601 writes it, "2027-01-04T19:00:00Z"; the seconds and the "Z" may
// be left out. Nullopt for any other form and for a date or time that does not exist.
std::optional<SimTime> parseUtcTime(std::string_view text);

// The host's zone in the telescope's sense: hours to add to local time to get UTC.
double hostUtcOffsetHours();

} // namespace vantiro::sim
