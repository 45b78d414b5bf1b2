#pragma once
// Where the telescope points, as a function of time: at rest (tracking keeps right ascension
// and declination fixed), during a goto, and while hand motion runs at one of four rates.

#include "sim/engine/Sky.h"

namespace vantiro::sim {

enum class Direction { North = 0, South = 1, East = 2, West = 3 };
enum class MoveRate { Slew, Find, Centre, Guide };

// Degrees per second of each hand rate (centre 32x and guide 2x the sidereal rate); the slew
// rate is the mount's maximum slew rate, 8 degrees per second unless set otherwise.
double moveRateDegPerSec(MoveRate rate, double maxSlewDegPerSec = 8.0);

class Mount {
public:
    Mount(Equatorial start, SimTime t);

    Equatorial position(SimTime t) const;
    // Points the telescope at `p` at once (the sync).
    void sync(Equatorial p, SimTime t);
    // Starts a goto: both axes move at `degPerSec`, then the mount settles for `settle`.
    void gotoTarget(Equatorial target, SimTime t, double degPerSec, Duration settle);
    bool isSlewing(SimTime t) const;
    // Part of the goto still to go, 1 at its start and 0 once the axes stand (settling).
    double slewFractionLeft(SimTime t) const;
    // Stops every motion, a goto included; the telescope stays where it is.
    void halt(SimTime t);
    void startMove(Direction d, SimTime t);
    void stopMove(Direction d, SimTime t);
    void setRate(MoveRate rate, SimTime t);
    MoveRate rate() const { return rate_; }
    // The speed of the hand slew rate; a goto is given its own.
    void setMaxSlewRate(double degPerSec, SimTime t);
    bool isMoving(Direction d) const { return moving_[int(d)]; }

private:
    // Folds the motion up to `t` into the resting position.
    void settle(SimTime t);
    // Ends a goto where the telescope is now.
    void cancelGoto(SimTime t);

    Equatorial base_;
    SimTime baseTime_;
    bool moving_[4] = {false, false, false, false};
    MoveRate rate_ = MoveRate::Slew;
    double maxSlewDegPerSec_ = 8.0;
    bool gotoActive_ = false;
    Equatorial from_;
    Equatorial to_;
    SimTime gotoStart_{};
    SimTime axesStop_{};
    SimTime gotoDone_{};
};

} // namespace vantiro::sim
