#pragma once
// The telescope's own clock and sites: local date and time that run on with the real (or
// virtual) time, the UTC offset, the four stored sites and the current one.

#include "sim/engine/SimClock.h"

#include <array>
#include <string>

namespace vantiro::sim {

struct Site {
    std::string name;        // three characters
    double latitudeDeg;      // north positive
    double longitudeWestDeg; // 0..360, counted westward
};

struct CivilDate {
    int year;
    int month;
    int day;
};

class TelescopeClock {
public:
    // `utcOffsetHours` is what the telescope adds to local time to get UTC (-1 in Central
    // Europe in winter).
    TelescopeClock(double utcOffsetHours, std::array<Site, 4> sites);

    // The telescope's UTC at the moment `t` of the driving clock.
    SimTime utc(SimTime t) const { return t + correction_; }
    // Local time, counted like UTC from the epoch.
    SimTime local(SimTime t) const;
    double localHours(SimTime t) const;
    CivilDate localDate(SimTime t) const;
    double utcOffsetHours() const { return offsetHours_; }

    // The local time of day; the date stays.
    void setLocalTime(double hours, SimTime t);
    // The local date; the time of day stays. False for a date that does not exist.
    bool setLocalDate(CivilDate date, SimTime t);
    // UTC set outright: at `t` the telescope's clock reads `utc`.
    void setUtc(SimTime utc, SimTime t) { correction_ = utc - t; }
    // A new offset keeps the local time and so moves UTC, as on the handbox.
    void setUtcOffset(double hours, SimTime t);

    const Site& site() const { return sites_[current_]; }
    Site& site() { return sites_[current_]; }
    Site& site(int index) { return sites_[index]; }
    int siteIndex() const { return current_; }
    void selectSite(int index) { current_ = index; }

private:
    Duration correction_{};
    double offsetHours_;
    std::array<Site, 4> sites_;
    int current_ = 0;
};

// Two-digit years as the classic reads them: 92..99 are 1992..1999, 00..91 are 2000..2091.
int widenYear(int twoDigits);
bool isValidDate(CivilDate date);

} // namespace vantiro::sim
