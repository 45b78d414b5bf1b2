/*
 * Computes where the telescope points at a given moment from stored starting points and times, so
 * nothing has to tick in between. Motion is either a goto, interpolated between from_ and to_, or
 * hand motion, extrapolated from base_ at the present rate; while gotoActive_ is set, position()
 * takes the goto branch. Whatever changes speed or direction first folds the motion so far into
 * base_ and baseTime_, otherwise the new rate would apply to the past as well. A finished goto
 * stays active, resting on to_, until cancelGoto() ends it.
 */
#include "sim/engine/Mount.h"

#include <algorithm>
#include <cmath>

namespace vantiro::sim {
namespace {

constexpr double kSiderealDegPerSec = 15.041 / 3600.0;

double seconds(Duration d) {
    return std::chrono::duration<double>(d).count();
}

// Right ascension difference the short way round, in hours -12..+12.
double raStep(double from, double to) {
    // From 23 h to 1 h the remainder is -22, which becomes +2, so a goto crosses 0 h instead of
    // running back through 12 h.
    double d = std::fmod(to - from, 24.0);
    if (d > 12.0) {
        d -= 24.0;
    } else if (d < -12.0) {
        d += 24.0;
    }
    return d;
}

} // namespace

double moveRateDegPerSec(MoveRate rate, double maxSlewDegPerSec) {
    switch (rate) {
    case MoveRate::Slew:
        return maxSlewDegPerSec;
    case MoveRate::Find:
        return 2.0;
    case MoveRate::Centre:
        return 32.0 * kSiderealDegPerSec;
    case MoveRate::Guide:
        return 2.0 * kSiderealDegPerSec;
    }
    return 0;
}

Mount::Mount(Equatorial start, SimTime t) : base_(start), baseTime_(t) {}

Equatorial Mount::position(SimTime t) const {
    if (gotoActive_) {
        if (t >= axesStop_) {
            return to_;
        }
        double total = seconds(axesStop_ - gotoStart_);
        // A goto of no length has no span to divide by and counts as complete.
        double f = total > 0 ? std::clamp(seconds(t - gotoStart_) / total, 0.0, 1.0) : 1.0;
        return {wrapHours(from_.raHours + f * raStep(from_.raHours, to_.raHours)),
                from_.decDeg + f * (to_.decDeg - from_.decDeg)};
    }
    double dt = seconds(t - baseTime_);
    if (dt <= 0) {
        return base_;
    }
    double step = moveRateDegPerSec(rate_, maxSlewDegPerSec_) * dt;
    // The indices follow Direction, and opposite directions held together cancel out.
    double dec = base_.decDeg + step * (int(moving_[0]) - int(moving_[1]));
    double ra = base_.raHours + step / 15.0 * (int(moving_[2]) - int(moving_[3]));
    return {wrapHours(ra), std::clamp(dec, -90.0, 90.0)};
}

void Mount::settle(SimTime t) {
    // A goto runs without hand motion, so there is nothing to fold while it lasts.
    if (!gotoActive_) {
        base_ = position(t);
        baseTime_ = t;
    }
}

void Mount::cancelGoto(SimTime t) {
    // The position must be read before gotoActive_ is cleared, while the goto branch still
    // applies. The moving_ flags are left alone, so after a sync hand motion carries on from the
    // new place.
    base_ = position(t);
    baseTime_ = t;
    gotoActive_ = false;
}

void Mount::sync(Equatorial p, SimTime t) {
    cancelGoto(t);
    base_ = p;
}

void Mount::gotoTarget(Equatorial target, SimTime t, double degPerSec, Duration settleTime) {
    cancelGoto(t);
    for (bool& m : moving_) {
        m = false;
    }
    from_ = base_;
    to_ = target;
    // The farther axis sets the duration and both arrive together: 2 h (30 degrees) against 10
    // degrees of declination at 8 degrees per second takes 3.75 s.
    double distance = std::max(std::fabs(raStep(from_.raHours, to_.raHours)) * 15.0,
                               std::fabs(to_.decDeg - from_.decDeg));
    gotoStart_ = t;
    axesStop_ = t + std::chrono::duration_cast<Duration>(
                        std::chrono::duration<double>(distance / std::max(degPerSec, 1e-3)));
    gotoDone_ = axesStop_ + settleTime;
    gotoActive_ = true;
}

bool Mount::isSlewing(SimTime t) const {
    return gotoActive_ && t < gotoDone_;
}

double Mount::slewFractionLeft(SimTime t) const {
    if (!isSlewing(t) || t >= axesStop_) {
        return 0.0;
    }
    double total = seconds(axesStop_ - gotoStart_);
    return total > 0 ? 1.0 - seconds(t - gotoStart_) / total : 0.0;
}

void Mount::halt(SimTime t) {
    cancelGoto(t);
    for (bool& m : moving_) {
        m = false;
    }
}

void Mount::startMove(Direction d, SimTime t) {
    cancelGoto(t);
    moving_[int(d)] = true;
}

void Mount::stopMove(Direction d, SimTime t) {
    settle(t);
    moving_[int(d)] = false;
}

void Mount::setRate(MoveRate rate, SimTime t) {
    settle(t);
    rate_ = rate;
}

void Mount::setMaxSlewRate(double degPerSec, SimTime t) {
    settle(t);
    maxSlewDegPerSec_ = degPerSec;
}

} // namespace vantiro::sim
