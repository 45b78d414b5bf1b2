/*
 * Turns received bytes into commands, answers them and keeps the telescope's state between them.
 * receive() gathers a command up to "#", logs it and passes its body to dispatch(), which deals
 * with a few fixed commands itself and offers the rest to one group handler after another until
 * one claims it. Replies are appended to the caller's vector in the order they are to be sent.
 * Positions, sidereal time and the progress bar are computed from stored state for the time passed
 * in, so one command uses the same t throughout.
 */
#include "sim/engine/Lx200Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantiro::sim {
namespace {

// Longer than any command the telescope knows; beyond it the rest up to "#" is dropped.
constexpr std::size_t kMaxCommand = 40;
constexpr char kAck = '\x06';

std::string twoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string threeDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", v);
    return buf;
}

} // namespace

// config_ is declared first in the class, so it is built before clock_, alignment_ and
// slewDegPerSec_, which read it. They must read the member and not the parameter, which has been
// moved from.
Lx200Engine::Lx200Engine(SimTime start, EngineConfig config)
    : config_(std::move(config)), clock_(config_.utcOffsetHours, config_.sites),
      mount_({0, 0}, start), alignment_(config_.alignment), slewDegPerSec_(config_.slewDegPerSec),
      focusSince_(start) {
    mount_.setMaxSlewRate(slewDegPerSec_, start);
    // The clock has to be set before home is computed, because home's right ascension is the
    // sidereal time at the start.
    if (config_.startUtc) {
        clock_.setUtc(*config_.startUtc, start);
    }
    // Power-on: pointing at the meridian, 45 degrees above the southern horizon.
    double lat = clock_.site().latitudeDeg;
    // A right ascension equal to the sidereal time lies on the meridian. Latitude 53.55 gives
    // declination 8.55; latitude -53.55 would give -98.55 and is held at -90.
    Equatorial home{siderealHours(start), std::clamp(lat - 45.0, -90.0, 90.0)};
    mount_.sync(home, start);
    // Gives ":MS#" and ":CM#" a usable target before any has been chosen.
    target_ = home;
}

void Lx200Engine::receive(std::string_view bytes, SimTime t, std::vector<Reply>& out) {
    for (char c : bytes) {
        receive(c, t, out);
    }
}

// Drops only the framing state; target, selection, clock and mount carry on. between_ goes too, so
// bytes of the old client do not show up in the log of the next command.
void Lx200Engine::resetFraming() {
    inCommand_ = false;
    overlong_ = false;
    buffer_.clear();
    between_.clear();
}

void Lx200Engine::receive(char byte, SimTime t, std::vector<Reply>& out) {
    // Inside a command 0x06 is an ordinary byte and goes into the buffer like the others.
    if (byte == kAck && !inCommand_) {
        log_.record(t, std::string(1, kAck), between_ + kAck);
        between_.clear();
        out.push_back({std::string(1, alignment_), {}});
        return;
    }
    if (!inCommand_) {
        // Between commands only ":" matters; a lone "#" is the empty command.
        if (byte == ':') {
            inCommand_ = true;
            overlong_ = false;
            buffer_.clear();
        } else if (between_.size() < kMaxCommand) {
            // The cap keeps a stream without any ":" from growing the string without end; bytes
            // past it are lost to the log only.
            between_ += byte;
        }
        return;
    }
    // A ":" in here is part of the command, as in ":SL12:30:00#", and does not start a new one.
    if (byte != '#') {
        if (buffer_.size() < kMaxCommand) {
            buffer_ += byte;
        } else {
            // A body of 40 bytes still fits. The 41st sets this flag, and the command is then
            // logged in its cut form but not carried out, since a cut parameter could pass for a
            // valid one.
            overlong_ = true;
        }
        return;
    }
    inCommand_ = false;
    std::string body = std::move(buffer_);
    // A moved-from string has no specified content, so it is emptied explicitly.
    buffer_.clear();
    // Filled only when something came before the ":". After "#:GR#" the log gets ":GR#" as the
    // command and "#:GR#" as received.
    std::string received = between_.empty() ? std::string() : between_ + ":" + body + "#";
    between_.clear();
    log_.record(t, ":" + body + "#", std::move(received));
    if (!overlong_) {
        dispatch(body, t, out);
    }
}

// Takes the body without ":" and "#". Whole-body matches come first, then the handlers by first
// letter, and last those that look at the body themselves. A handler that returns false has
// changed nothing and added no reply, so the next one can be tried.
void Lx200Engine::dispatch(std::string_view body, SimTime t, std::vector<Reply>& out) {
    if (body.empty()) {
        return;
    }
    std::string reply;
    if (body == "U") {
        precision_ = precision_ == Precision::Low ? Precision::High : Precision::Low;
        return;
    }
    if (body == "D") {
        out.push_back({progressBar(t) + "#", {}});
        return;
    }
    if (body == "MS") {
        out.push_back({gotoReply(t), {}});
        return;
    }
    if (body == "CM") {
        mount_.sync(target_, t);
        // Only a catalogue selection is named. After ":Sr" or ":Sd" selected_ may still hold the
        // earlier object, but selection_ says that the target no longer belongs to it.
        std::string text = selection_ == Selection::Catalog && selected_
                               ? objectInfo(*selected_)
                               : std::string("Coordinates     matched.        ");
        out.push_back({text + "#", {}});
        return;
    }
    if (body.size() == 2 && body[0] == 'W' && body[1] >= '1' && body[1] <= '4') {
        clock_.selectSite(body[1] - '1');
        siderealOffset_ = 0; // another longitude: the sidereal time is computed anew
        return;
    }
    // "Sr 12:30.5" splits into the code "Sr" and the parameter "12:30.5"; a body of one letter
    // gives an empty parameter.
    std::string_view code = body.substr(0, std::min<std::size_t>(2, body.size()));
    std::string_view param = trimBlanks(body.substr(code.size()));
    if (body[0] == 'G' && param.empty() && query(code, t, reply)) {
        out.push_back({reply + "#", {}});
        return;
    }
    if (body[0] == 'S' && setCommand(code, param, t, out)) {
        return;
    }
    if (body[0] == 'L' && catalogCommand(code, param, t, out)) {
        return;
    }
    if (motionCommand(body, t, out) || accessoryCommand(body, t) || driveCommand(body)) {
        return;
    }
    // Anything else is ignored, as the handbox does.
}

// The offset may be negative, so it is added before the wrap and not after it.
double Lx200Engine::siderealHours(SimTime t) const {
    return wrapHours(localSiderealHours(clock_.utc(t), clock_.site().longitudeWestDeg) +
                     siderealOffset_);
}

Horizontal Lx200Engine::horizontal(SimTime t) const {
    return toHorizontal(mount_.position(t), siderealHours(t), clock_.site().latitudeDeg);
}

double Lx200Engine::altitudeOf(Equatorial eq, SimTime t) const {
    return toHorizontal(eq, siderealHours(t), clock_.site().latitudeDeg).altitudeDeg;
}

// The catalogue holds J2000 positions while target and mount are compared with the sky of date, so
// select(), the altitude filter and fieldInfo() convert through here.
Equatorial Lx200Engine::ofDate(const CatalogObject& o, SimTime t) const {
    return precessFromJ2000(o.j2000, clock_.utc(t));
}

// Writes the answer without its "#", which dispatch() adds, and returns false for an unknown code
// with the reply untouched.
bool Lx200Engine::query(std::string_view code, SimTime t, std::string& reply) {
    const FindLimits& f = find_.limits();
    char buf[32];
    if (code == "GR") {
        reply = formatRa(mount_.position(t).raHours, precision_);
    } else if (code == "GD") {
        reply = formatDec(mount_.position(t).decDeg, precision_);
    } else if (code == "GZ") {
        reply = formatAzimuth(horizontal(t).azimuthDeg, precision_);
    } else if (code == "GA") {
        reply = formatAltitude(horizontal(t).altitudeDeg, precision_);
    } else if (code == "Gr") {
        reply = formatRa(target_.raHours, precision_);
    } else if (code == "Gd") {
        reply = formatDec(target_.decDeg, precision_);
    } else if (code == "GT") {
        std::snprintf(buf, sizeof buf, "%02d.%d", tracking_.tenths() / 10, tracking_.tenths() % 10);
        reply = buf;
    } else if (code == "GC") {
        CivilDate d = clock_.localDate(t);
        reply = twoDigits(d.month) + "/" + twoDigits(d.day) + "/" + twoDigits(d.year % 100);
    } else if (code == "GL") {
        reply = formatClock(clock_.localHours(t));
    } else if (code == "Ga") {
        reply = formatClock12(clock_.localHours(t));
    } else if (code == "GS") {
        reply = formatClock(siderealHours(t));
    } else if (code == "Gc") {
        reply = clock24_ ? "24" : "12";
    } else if (code == "GG") {
        reply = formatUtcOffset(clock_.utcOffsetHours());
    } else if (code == "Gt") {
        reply = formatLatitude(clock_.site().latitudeDeg);
    } else if (code == "Gg") {
        reply = formatLongitude(clock_.site().longitudeWestDeg);
    } else if (code.size() == 2 && code[0] == 'G' && code[1] >= 'M' && code[1] <= 'P') {
        // M to P name the four stored sites, 0 to 3, whichever of them is selected.
        reply = clock_.site(code[1] - 'M').name;
    } else if (code == "Gy") {
        reply = f.classes;
    } else if (code == "Gq") {
        reply = ratingCode(f.rating);
    } else if (code == "Gh") {
        reply = twoDigits(f.higherDeg) + kDegreeMark;
    } else if (code == "Go") {
        reply = twoDigits(lowerLimitDeg_) + kDegreeMark;
    } else if (code == "Gb") {
        reply = formatMagnitude(f.brighter);
    } else if (code == "Gf") {
        reply = formatMagnitude(f.fainter);
    } else if (code == "Gl") {
        reply = threeDigits(f.larger) + "'";
    } else if (code == "Gs") {
        reply = threeDigits(f.smaller) + "'";
    } else if (code == "GF") {
        std::snprintf(buf, sizeof buf, "%03d", f.field);
        reply = buf;
    } else {
        return false;
    }
    return true;
}

// The first failing check decides the answer. With a higher limit of 30 and a lower limit of 10, a
// target at 20 degrees gets "2". Only "0", sent without "#", starts a slew; a refusal leaves the
// mount as it was.
std::string Lx200Engine::gotoReply(SimTime t) {
    double alt = altitudeOf(target_, t);
    if (alt < 0) {
        return "1Object below    horizon.        #";
    }
    if (alt < find_.limits().higherDeg) {
        return "2Object below    higher limit.   #";
    }
    if (alt < lowerLimitDeg_) {
        return "4Object below    lower limit.    #";
    }
    mount_.gotoTarget(target_, t, slewDegPerSec_, config_.settle);
    return "0";
}

// Always 32 characters, blank when no slew is running. Half the way left gives 16 blocks, and a
// hundredth gives ceil(0.32), which is 1.
std::string Lx200Engine::progressBar(SimTime t) const {
    std::string bar(32, ' ');
    if (mount_.isSlewing(t)) {
        // The bar shrinks with the distance still to go; one block stays while settling.
        int n = std::clamp(int(std::ceil(32.0 * mount_.slewFractionLeft(t))), 1, 32);
        std::fill(bar.begin(), bar.begin() + n, '\xFF');
    }
    return bar;
}

} // namespace vantiro::sim
