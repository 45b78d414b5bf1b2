#pragma once
// Stellarium's door: its telescope protocol (link/StellariumNachricht) in the hub's words. Every
// tick's position replies (:GR#, :GD#, read by the panel anyway) go to every client as one
// position message in J2000, the equinox Stellarium expects by default; a goto message becomes
// the client's target in the equinox of date, in the telescope's own form, then its goto, both
// as the hub's wishes, so the shared link's target rules hold. A refused goto is logged with the
// telescope's message: the protocol has no way to tell the client, whose positions simply go on.
// Input that cannot be Stellarium's ends its client; an idle client is kept (Stellarium sends
// nothing between gotos). The sockets are the caller's (src/qt); here a client is the hub's
// number. Everything runs on the program thread.

#include "link/StellariumNachricht.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

class Drehkreuz;
struct Lage;

class StellariumTuer {
public:
    // Hands bytes to a client's socket.
    using Senden = std::function<void(int kunde, std::string_view bytes)>;
    // Microseconds since 1970-01-01 UTC: the messages' TIME and the date of the equinox.
    using Uhr = std::function<std::int64_t()>;

    // Without a clock, the system's.
    StellariumTuer(Drehkreuz& kreuz, Senden senden, Uhr uhr = {});
    ~StellariumTuer();
    StellariumTuer(const StellariumTuer&) = delete;
    StellariumTuer& operator=(const StellariumTuer&) = delete;

    // A client connected from `peer` (HOST:PORT): its number. It gets every tick's position.
    int kundeNeu(const std::string& peer);
    // Sends the client the last tick's position, when the link has one: its first need not wait
    // for the next tick.
    void begruessen(int kunde);
    // The client's bytes. False when it must be closed, with the reason (German, UTF-8) in
    // `grund`; it is then still known until kundeWeg().
    bool empfangen(int kunde, std::string_view bytes, std::string& grund);
    // The client is gone (its socket closed), `warum` for the log.
    void kundeWeg(int kunde, std::string_view warum);
    bool kundeDa(int kunde) const { return kunden_.contains(kunde); }
    int kundenzahl() const { return int(kunden_.size()); }

    // The position message of a tick's replies; nullopt when they are no position (not read,
    // or garbled). `mikrosekunden` is the message's TIME and the date of their equinox.
    static std::optional<std::string> positionAus(const Lage& lage, std::int64_t mikrosekunden);

private:
    void neueLage(const Lage& lage);
    void gehe(int kunde, const stellarium::Gehe& g);

    Drehkreuz& kreuz_;
    Senden senden_;
    Uhr uhr_;
    int beobachter_ = 0;
    std::map<int, stellarium::Eingang> kunden_;
    bool ohnePositionGemeldet_ = false; // a garbled reply is logged once until a good one
};

} // namespace vantiro
