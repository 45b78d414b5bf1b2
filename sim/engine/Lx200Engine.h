#pragma once
// A classic LX200 in software, driven by bytes in and replies out. It frames commands from
// ":" to "#" (a "#" also ends a half-received command; the single byte 0x06 asks for the
// mount mode), answers from its state and ignores what it does not know.

#include "sim/catalog/Catalog.h"
#include "sim/engine/CommandLog.h"
#include "sim/engine/FindSearch.h"
#include "sim/engine/Lx200Text.h"
#include "sim/engine/Mount.h"
#include "sim/engine/TelescopeClock.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::sim {

struct EngineConfig {
    char alignment = 'P'; // answer to 0x06: A alt-azimuth, L land, P polar
    double utcOffsetHours = -1.0;
    std::array<Site, 4> sites = {Site{"HAM", 53.55, 350.0}, Site{"BER", 52.5167, 346.6},
                                 Site{"MUC", 48.1333, 348.4167}, Site{"GRW", 51.4833, 0.0}};
    double slewDegPerSec = 8.0; // the maximum slew rate until ":Sw" sets another
    Duration settle = std::chrono::seconds(3);
    // How long the second reply to a date change takes ("recomputing planetary data").
    Duration planetUpdate = std::chrono::milliseconds(4500);
    // The telescope's UTC at the start, as if set on the handbox; none: the driving clock's.
    std::optional<SimTime> startUtc;
};

// The drive's tracking frequency: quartz (sidereal, 60.1 Hz) or a manual one in tenths.
struct TrackingDrive {
    static constexpr int kQuartzTenths = 601;
    static constexpr int kLowestTenths = 564;
    bool quartz = true;
    int manualTenths = kQuartzTenths;
    int tenths() const { return quartz ? kQuartzTenths : manualTenths; }
};

// One reply: its bytes, sent `delay` after the command arrived (and after earlier replies).
struct Reply {
    std::string bytes;
    Duration delay{};
};

class Lx200Engine {
public:
    explicit Lx200Engine(SimTime start, EngineConfig config = {});

    // One received byte that arrived at `t`; times never go backwards. The replies it
    // causes are appended to `out`.
    void receive(char byte, SimTime t, std::vector<Reply>& out);
    void receive(std::string_view bytes, SimTime t, std::vector<Reply>& out);
    // Forgets a half-received command, as for a new client on the line.
    void resetFraming();

    CommandLog& log() { return log_; }
    const CommandLog& log() const { return log_; }
    Precision precision() const { return precision_; }
    Equatorial position(SimTime t) const { return mount_.position(t); }
    Horizontal horizontal(SimTime t) const;
    Equatorial target() const { return target_; }
    const Mount& mount() const { return mount_; }
    const TelescopeClock& clock() const { return clock_; }
    const FindLimits& findLimits() const { return find_.limits(); }
    double focuserPosition(SimTime t) const;
    int reticleBrightness() const { return reticleBrightness_; }
    int reticleBlink() const { return reticleBlink_; }
    char alignment() const { return alignment_; }
    const TrackingDrive& tracking() const { return tracking_; }
    double maxSlewDegPerSec() const { return slewDegPerSec_; }
    double siderealHours(SimTime t) const;

private:
    enum class Selection { None, Catalog, UserDefined, Coordinates, NotFound };

    void dispatch(std::string_view body, SimTime t, std::vector<Reply>& out);
    bool query(std::string_view code, SimTime t, std::string& reply);
    bool setCommand(std::string_view code, std::string_view param, SimTime t,
                    std::vector<Reply>& out);
    bool catalogCommand(std::string_view code, std::string_view param, SimTime t,
                        std::vector<Reply>& out);
    bool motionCommand(std::string_view body, SimTime t, std::vector<Reply>& out);
    bool accessoryCommand(std::string_view body, SimTime t);
    bool driveCommand(std::string_view body);
    std::string gotoReply(SimTime t);
    std::string progressBar(SimTime t) const;
    std::string fieldInfo(SimTime t) const;
    void select(const std::optional<CatalogObject>& object, SimTime t);
    Equatorial ofDate(const CatalogObject& o, SimTime t) const;
    double altitudeOf(Equatorial eq, SimTime t) const;
    void settleFocuser(SimTime t);

    EngineConfig config_;
    CommandLog log_;
    TelescopeClock clock_;
    Mount mount_;
    FindSearch find_;
    Precision precision_ = Precision::Low;
    Equatorial target_;
    Selection selection_ = Selection::None;
    std::optional<CatalogObject> selected_;
    Horizontal altAzTarget_;    // ":Sa"/":Sz", the target of ":MA#"
    int lowerLimitDeg_ = 0;     // ":So": no goto to a target below it
    char alignment_;            // ":AA#" ":AL#" ":AP#", answered by 0x06
    double slewDegPerSec_;      // ":Sw"
    TrackingDrive tracking_;    // ":ST" ":TM#" ":TQ#" ":T+#" ":T-#"
    bool clock24_ = true;       // ":H#" toggles, ":Gc#" tells
    double siderealOffset_ = 0; // hours ":SS" put on the computed sidereal time

    bool inCommand_ = false;
    bool overlong_ = false;
    std::string buffer_;
    std::string between_; // bytes before the command's ":" (a leading "#"), for the log

    int focusDirection_ = 0; // +1 out, -1 in
    bool focusFast_ = true;
    double focusPosition_ = 0; // steps
    SimTime focusSince_;
    int reticleBlink_ = 0;
    int reticleBrightness_ = 8;
};

} // namespace vantiro::sim
