// Hand motion, gotos to an alt-azimuth target, the accessories (focuser, reticle), the drive's
// tracking frequency, the alignment mode and the clock format of the simulated LX200.
#include "sim/engine/Lx200Engine.h"

#include <algorithm>

namespace vantiro::sim {
namespace {

// Only small letters are directions: "Ms" moves south, while "MS" is the goto that dispatch() has
// already taken.
std::optional<Direction> directionOf(char c) {
    switch (c) {
    case 'n':
        return Direction::North;
    case 's':
        return Direction::South;
    case 'e':
        return Direction::East;
    case 'w':
        return Direction::West;
    default:
        return std::nullopt;
    }
}

// Steps per second while the focuser runs: 2.5 s make 1000 steps fast and 100 slow.
constexpr double kFocusFastStepsPerSec = 400;
constexpr double kFocusSlowStepsPerSec = 40;

} // namespace

// "Q" alone halts the mount, while "Q" with a direction ends only that motion. Apart from "MA"
// these commands send no reply.
bool Lx200Engine::motionCommand(std::string_view body, SimTime t, std::vector<Reply>& out) {
    if (body == "Q") {
        mount_.halt(t);
        return true;
    }
    if (body == "MA") {
        // Only an alt-azimuth or land mount slews to an alt-azimuth target; the reply is "0"
        // either way.
        if (alignment_ == 'A' || alignment_ == 'L') {
            // An alt-azimuth target has no fixed right ascension, so it is converted with the
            // sidereal time of this moment.
            Equatorial eq = toEquatorial(altAzTarget_, siderealHours(t), clock_.site().latitudeDeg);
            mount_.gotoTarget(eq, t, slewDegPerSec_, config_.settle);
        }
        out.push_back({"0", {}});
        return true;
    }
    if (body.size() != 2) {
        return false;
    }
    if (body[0] == 'R') {
        // The index in this string becomes the MoveRate value, S 0 to G 3, so string and
        // enumeration must keep the same order.
        const std::string_view rates = "SMCG";
        auto k = rates.find(body[1]);
        if (k == std::string_view::npos) {
            return false;
        }
        mount_.setRate(MoveRate(k), t);
        return true;
    }
    auto dir = directionOf(body[1]);
    if (!dir || (body[0] != 'M' && body[0] != 'Q')) {
        return false;
    }
    if (body[0] == 'M') {
        mount_.startMove(*dir, t);
    } else {
        mount_.stopMove(*dir, t);
    }
    return true;
}

// No timer runs; the position follows from the last settled one and the time since. From 100
// steps, two seconds inward at the slow speed give 100 - 80 = 20.
double Lx200Engine::focuserPosition(SimTime t) const {
    double rate = focusFast_ ? kFocusFastStepsPerSec : kFocusSlowStepsPerSec;
    return focusPosition_ +
           focusDirection_ * rate * std::chrono::duration<double>(t - focusSince_).count();
}

void Lx200Engine::settleFocuser(SimTime t) {
    // Must be computed before focusSince_ moves on, since it covers the time from the old value to
    // t.
    focusPosition_ = focuserPosition(t);
    focusSince_ = t;
}

bool Lx200Engine::accessoryCommand(std::string_view body, SimTime t) {
    if (body.size() != 2) {
        return false;
    }
    if (body[0] == 'F') {
        if (std::string_view("+-QFS").find(body[1]) == std::string_view::npos) {
            return false; // ":FL#" and the like are not classic commands
        }
        // Settled before direction or speed changes, or the new setting would count for time
        // already past: after 2 s at fast speed the position would drop from 800 steps to 80 on
        // ":FS#".
        settleFocuser(t);
        switch (body[1]) {
        case '+':
            focusDirection_ = +1;
            break;
        case '-':
            focusDirection_ = -1;
            break;
        case 'Q':
            focusDirection_ = 0;
            break;
        case 'F':
            // The speed changes without touching the direction, so a running focuser keeps
            // running.
            focusFast_ = true;
            break;
        case 'S':
            focusFast_ = false;
            break;
        }
        return true;
    }
    if (body[0] == 'B') {
        if (body[1] >= '0' && body[1] <= '3') {
            reticleBlink_ = body[1] - '0';
        } else if (body[1] == '+') {
            // Brightness stays within 0 to 15; a step past either end changes nothing.
            reticleBrightness_ = std::min(reticleBrightness_ + 1, 15);
        } else if (body[1] == '-') {
            reticleBrightness_ = std::max(reticleBrightness_ - 1, 0);
        } else {
            return false;
        }
        return true;
    }
    return false;
}

bool Lx200Engine::driveCommand(std::string_view body) {
    if (body == "H") {
        clock24_ = !clock24_;
    } else if (body == "AA" || body == "AL" || body == "AP") {
        // The letter itself is stored: it is the answer to 0x06 and decides whether ":MA#" slews.
        alignment_ = body[1];
    } else if (body == "TQ") {
        tracking_.quartz = true;
    } else if (body == "TM") {
        // Goes back to the manual frequency last set, which ":TQ#" leaves in place.
        tracking_.quartz = false;
    } else if (body == "T+" || body == "T-") {
        // Steps the manual frequency by a tenth, within what the drive can run.
        int step = body[1] == '+' ? 1 : -1;
        // This works in quartz mode too, but tenths() shows the change only after ":TM#". At 601 a
        // step up stays at 601, and at 564 a step down stays at 564.
        tracking_.manualTenths =
            std::clamp(tracking_.manualTenths + step, TrackingDrive::kLowestTenths,
                       TrackingDrive::kQuartzTenths);
    } else {
        return false;
    }
    return true;
}

} // namespace vantiro::sim
