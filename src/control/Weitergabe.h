#pragma once
// The panel shares its link: other programs' LX200 commands go to the telescope one exchange at a
// time, between the panel's own. The telescope line stays one conversation on the program thread:
// a client's command runs only while the panel does not hold the line (Leitungsbelegung: no tick,
// connect, dialog or button amid its exchanges, nor one suspended under a box), and its reply is
// read by the command's shape and handed back to that client alone. The sockets of the clients are
// the caller's; here a client is a number.

#include "link/Befehlszerlegung.h"
#include "link/SerialPort.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

class Weitergabe {
public:
    // Commands of one client that may wait for the link; more means it sends faster than it reads.
    static constexpr std::size_t kWartendJeKunde = 16;

    using Melden = std::function<void(std::string_view zeile)>;

    // `port` is the panel's port; `melden` gets a line (UTF-8) for an exchange that failed (may be
    // empty).
    explicit Weitergabe(SerialPort& port, Melden melden = {});

    // The link is open and its port sound.
    bool leitungOffen() const;
    // A client's exchange may run now: the link is open, the panel does not hold the line and no
    // client's exchange runs.
    bool leitungFrei() const;

    void kundeNeu(int kunde);
    // Forgets the client and its waiting commands.
    void kundeWeg(int kunde);
    // A client's bytes: its whole commands join the queue. False when the client must be cut off,
    // with the reason in `grund`: input that is no LX200, a command the table does not know, a
    // command without end, or more than kWartendJeKunde commands waiting. Nothing of such input
    // joins the queue.
    bool empfangen(int kunde, std::string_view bytes, std::string& grund);

    bool wartet() const { return !schlange_.empty(); }
    std::size_t wartend(int kunde) const;

    // Gets the reply for client `kunde`, piece by piece as it is read.
    using Liefern = std::function<void(int kunde, std::string_view teil)>;
    // Carries out the oldest waiting command, of whichever client, when the link is free:
    // written with BefehlSenden after PufferLeeren (a late byte is nobody's reply), its reply read
    // by its shape and handed to `liefern`; when it did not come whole, what comes late is
    // dropped. The panel's last reply is not touched: the link's reads give what they read.
    // The client served, or nullopt when nothing was done.
    std::optional<int> ausfuehren(const Liefern& liefern);

private:
    struct Eintrag {
        int kunde;
        Kundenbefehl befehl;
    };

    SerialPort& port_;
    Melden melden_;
    std::map<int, Befehlszerleger> zerleger_;
    std::map<int, std::size_t> wartend_;
    std::deque<Eintrag> schlange_;
    bool imAustausch_ = false;
};

} // namespace vantiro
