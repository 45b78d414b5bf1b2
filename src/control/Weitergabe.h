#pragma once
// The LX200 door of the hub (control/Drehkreuz): other programs' LX200 commands, as bytes from a
// socket, cut into whole commands, each handed to the hub as the client's wish, its reply handed
// back to that client alone, piece by piece as it is read. The sockets are the caller's; here a
// client is the hub's number.
//
// To a client the link behaves as a classic LX200: a command it does not know gets no reply and
// goes nowhere; ":U#" is held back, as the panel reads every position in high precision. A client
// whose input is no LX200, that sends faster than it reads, leaves a command unfinished for
// kHalberBefehl or idles for kLeerlauf is to be cut off. Everything else (motions halted, targets,
// re-reads, the tick's priority) is the hub's rule for every door.

#include "control/Drehkreuz.h"
#include "link/Befehlszerlegung.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantiro {

class Weitergabe {
public:
    using Dauer = std::chrono::milliseconds;
    // A client that has sent nothing and been sent nothing for this long is cut off.
    static constexpr Dauer kLeerlauf{60000};
    // A command begun and not ended for this long cuts its client off.
    static constexpr Dauer kHalberBefehl{10000};

    // Gets the reply for client `kunde`, piece by piece as it is read.
    using Liefern = std::function<void(int kunde, std::string_view teil)>;

    Weitergabe(Drehkreuz& kreuz, Liefern liefern);
    ~Weitergabe();
    Weitergabe(const Weitergabe&) = delete;
    Weitergabe& operator=(const Weitergabe&) = delete;

    Drehkreuz& kreuz() { return kreuz_; }

    // A new client; `name` (its address) stands in the log lines. Its number.
    int kundeNeu(std::string name = {});
    // Forgets the client (the hub halts what it set going), the log line saying `warum`.
    void kundeWeg(int kunde, std::string_view warum = "hat sich abgemeldet");
    // A client's bytes: its whole commands go to the hub; a command the table does not know is
    // logged and goes nowhere. False when the client must be cut off, with the reason in
    // `grund`: input that is no LX200, a command without end, or more than the hub lets wait.
    // Nothing of such input goes to the hub.
    bool empfangen(int kunde, std::string_view bytes, std::string& grund);

    // The clients to cut off for idling or an unfinished command, each with its reason (call it
    // every so often).
    std::vector<std::pair<int, std::string>> pruefen();

private:
    struct Kunde {
        Befehlszerleger zerleger;
        std::chrono::steady_clock::time_point eingabe;  // its last bytes
        std::chrono::steady_clock::time_point ausgabe;  // its last reply, or when it came
        std::chrono::steady_clock::time_point halbSeit; // its unfinished command began
    };

    Drehkreuz& kreuz_;
    Liefern liefern_;
    std::map<int, Kunde> kunden_;
};

} // namespace vantiro
