#pragma once
// Stellarium's own telescope protocol ("External software or a remote computer"), as its
// telescope plugin speaks it: little-endian messages that begin with LENGTH (u16, the whole
// message in bytes) and TYPE (u16). The client sends a goto (20 bytes, type 0: its TIME, RA,
// DEC); the server sends positions (24 bytes, type 0: TIME, RA, DEC, STATUS). TIME is
// microseconds since 1970 (i64), RA a u32 of which 2^32 is 24 h, DEC an i32 of which
// 0x40000000 is +90 degrees. Nothing else is sent either way.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro::stellarium {

inline constexpr std::size_t kGotoLaenge = 20;
inline constexpr std::size_t kPositionLaenge = 24;
// The longest message taken: a type unknown to us is skipped when it is no longer than this.
inline constexpr std::size_t kHoechstlaenge = 64;

// Right ascension in hours (any value, taken into [0, 24) first) to the wire's u32, rounded to
// the nearest step (24 h / 2^32, about 20 microseconds of time); 24 h less half a step wraps to 0.
std::uint32_t rektWort(long double rektStunden);
long double rektStundenAus(std::uint32_t wort);
// Declination in degrees (clamped to -90..+90) to the wire's i32, rounded to the nearest step
// (90 degrees / 2^30, about 0.3 milliarcseconds).
std::int32_t deklWort(long double deklGrad);
long double deklGradAus(std::int32_t wort);

// A position message (24 bytes).
std::string positionNachricht(std::int64_t zeitMikrosekunden, long double rektStunden,
                              long double deklGrad, std::int32_t status = 0);

// A goto as the client sent it.
struct Gehe {
    std::int64_t zeitMikrosekunden = 0; // the client's clock; not needed
    long double rektStunden = 0;        // 0 <= h < 24
    long double deklGrad = 0;           // -90..+90
};

// A goto message (20 bytes): what Stellarium sends, for tests and peers.
std::string gotoNachricht(std::int64_t zeitMikrosekunden, long double rektStunden,
                          long double deklGrad);

// Cuts a client's bytes into messages, however they arrive: split across reads, several in one.
class Eingang {
public:
    // Takes the next bytes; the gotos they complete are appended to `gotos`, messages of other
    // types of a sane length are skipped (counted in uebersprungen()). False, with the reason in
    // grund() (German, UTF-8), at the first message that cannot be Stellarium's: LENGTH below
    // 4 or above kHoechstlaenge, a type-0 message not kGotoLaenge long, a declination beyond
    // 90 degrees. From then on everything is refused.
    bool aufnehmen(std::string_view bytes, std::vector<Gehe>& gotos);

    const std::string& grund() const { return grund_; }
    std::size_t uebersprungen() const { return uebersprungen_; }
    // Bytes of a message begun and not yet whole.
    std::size_t offen() const { return teil_.size(); }

private:
    bool ablehnen(std::string grund);

    std::string teil_;
    std::size_t uebersprungen_ = 0;
    std::string grund_;
};

} // namespace vantiro::stellarium
