// Preloaded into a test and every process it starts (LD_PRELOAD), this moves their wall clock:
// CLOCK_REALTIME and what reads it (gettimeofday, time, timespec_get) as if the test ran at
// another instant, while the monotonic clocks stay as they are, so that timers, deadlines and
// sleeps run as before. It lets a test run at the hour it would fail at, today.
//
//   VANTIRO_WANDUHR_AB=2027-01-04T19:00:00Z   the wall clock starts at this instant (UTC) and
//                                             runs on; the first process turns it into a shift
//                                             (VANTIRO_WANDUHR_VERSATZ) that its children
//                                             inherit, so that all of them keep one clock.
// For tests only; not installed.

#include <dlfcn.h>
#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

using ClockGettime = int (*)(clockid_t, timespec*);

long long versatz = 0; // seconds added to the wall clock

ClockGettime realClockGettime() {
    static const auto real = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
    return real;
}

bool isWallClock(clockid_t id) {
    return id == CLOCK_REALTIME || id == CLOCK_REALTIME_COARSE;
}

// Before main, while the process has one thread: the one place that touches the environment.
// The shift is handed on as "INSTANT@SECONDS", so that a child with an instant of its own (a test
// that moves the clock once more) takes that one.
__attribute__((constructor)) void readShift() {
    const char* from = std::getenv("VANTIRO_WANDUHR_AB");
    if (from == nullptr) {
        return;
    }
    const std::string instant(from);
    if (const char* handed = std::getenv("VANTIRO_WANDUHR_VERSATZ")) {
        const std::string given(handed);
        if (given.starts_with(instant + "@")) {
            versatz = std::atoll(given.c_str() + instant.size() + 1);
            return;
        }
    }
    std::tm t{};
    char zone = 0;
    if (std::sscanf(from, "%4d-%2d-%2dT%2d:%2d:%2d%c", &t.tm_year, &t.tm_mon, &t.tm_mday,
                    &t.tm_hour, &t.tm_min, &t.tm_sec, &zone) != 7 ||
        zone != 'Z') {
        return;
    }
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    timespec now{};
    realClockGettime()(CLOCK_REALTIME, &now);
    versatz = static_cast<long long>(timegm(&t)) - static_cast<long long>(now.tv_sec);
    setenv("VANTIRO_WANDUHR_VERSATZ", (instant + "@" + std::to_string(versatz)).c_str(), 1);
}

} // namespace

extern "C" {

int clock_gettime(clockid_t id, timespec* ts) noexcept {
    const int rc = realClockGettime()(id, ts);
    if (rc == 0 && isWallClock(id)) {
        ts->tv_sec += static_cast<time_t>(versatz);
    }
    return rc;
}

// The obsolete zone argument is not filled in.
int gettimeofday(timeval* __restrict tv, void* __restrict) noexcept {
    timespec ts{};
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
        return -1;
    }
    tv->tv_sec = ts.tv_sec;
    tv->tv_usec = static_cast<suseconds_t>(ts.tv_nsec / 1000);
    return 0;
}

time_t time(time_t* out) noexcept {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (out != nullptr) {
        *out = ts.tv_sec;
    }
    return ts.tv_sec;
}

int timespec_get(timespec* ts, int base) noexcept {
    return base == TIME_UTC && clock_gettime(CLOCK_REALTIME, ts) == 0 ? base : 0;
}

} // extern "C"
