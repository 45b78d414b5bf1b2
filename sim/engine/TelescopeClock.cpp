/*
 * Keeps the telescope's own idea of local time and date, which a user may set apart from the time
 * passed in. Local time is UTC minus the offset, since the offset is what must be added to local
 * time to get UTC. The setters do not store a time: each works out how far local time has to move
 * at this moment and adds that to correction_.
 */
#include "sim/engine/TelescopeClock.h"

#include <cmath>

namespace vantiro::sim {
namespace {

using namespace std::chrono;

Duration hoursToDuration(double hours) {
    return duration_cast<Duration>(duration<double, std::ratio<3600>>(hours));
}

} // namespace

TelescopeClock::TelescopeClock(double utcOffsetHours, std::array<Site, 4> sites)
    : offsetHours_(utcOffsetHours), sites_(std::move(sites)) {}

SimTime TelescopeClock::local(SimTime t) const {
    return utc(t) - hoursToDuration(offsetHours_);
}

double TelescopeClock::localHours(SimTime t) const {
    SimTime l = local(t);
    // floor rounds toward the past, so the remainder is never negative, even before 1970.
    Duration sinceMidnight = l - floor<days>(l);
    return duration<double, std::ratio<3600>>(sinceMidnight).count();
}

CivilDate TelescopeClock::localDate(SimTime t) const {
    year_month_day ymd{floor<days>(local(t))};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

void TelescopeClock::setLocalTime(double hours, SimTime t) {
    SimTime l = local(t);
    // The local date is kept: setting 1.5 at 22:00 goes back to 01:30 of the same day, not on to
    // the next.
    SimTime wanted = SimTime(floor<days>(l)) + hoursToDuration(hours);
    correction_ += wanted - l;
}

bool TelescopeClock::setLocalDate(CivilDate date, SimTime t) {
    if (!isValidDate(date)) {
        return false;
    }
    SimTime l = local(t);
    Duration timeOfDay = l - floor<days>(l);
    sys_days d =
        year_month_day{year{date.year}, month(unsigned(date.month)), day(unsigned(date.day))};
    correction_ += (SimTime(d) + timeOfDay) - l;
    return true;
}

void TelescopeClock::setUtcOffset(double hours, SimTime t) {
    // Local time is read before and after the change, and the difference goes into correction_, so
    // the displayed time holds. Going from 5 to 6 lowers local time by an hour, which adds one
    // hour to the correction.
    SimTime l = local(t);
    offsetHours_ = hours;
    correction_ += l - local(t);
}

int widenYear(int twoDigits) {
    // 92 becomes 1992 and 91 becomes 2091.
    return twoDigits >= 92 ? 1900 + twoDigits : 2000 + twoDigits;
}

bool isValidDate(CivilDate date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) {
        return false;
    }
    // ok() knows the length of each month and leap years, so 31 April is refused here.
    year_month_day ymd{year{date.year}, month(unsigned(date.month)), day(unsigned(date.day))};
    return ymd.ok();
}

} // namespace vantiro::sim
