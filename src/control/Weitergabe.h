#pragma once
// The panel shares its link: other programs' LX200 commands go to the telescope one exchange at a
// time, between the panel's own. The telescope line stays one conversation on the program thread:
// a client's command runs only while the panel does not hold the line (Leitungsbelegung: no tick,
// connect, dialog or button amid its exchanges, nor one suspended under a box), and its reply is
// read by the command's shape and handed back to that client alone. The sockets of the clients are
// the caller's; here a client is a number.
//
// To a client the link behaves as a classic LX200: a command it does not know gets no reply and
// goes nowhere. What a client set going (a direction, the focuser) and did not stop is halted
// when it leaves, is cut off, falls silent, or the link closes. A client's target and its goto
// go without another client's target between them, and a client's target never becomes the
// panel's (control/Zielbuch). What a client changes that the panel shows from its connect is read
// again by the panel (control/Nachlesen). A due tick of the panel goes before further clients.

#include "link/Befehlszerlegung.h"
#include "link/SerialPort.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantiro {

class TLX200Form;

class Weitergabe {
public:
    using Dauer = std::chrono::milliseconds;
    // Commands of one client that may wait for the link; more means it sends faster than it reads.
    static constexpr std::size_t kWartendJeKunde = 16;
    // A client with a motion open that has sent nothing for this long has lost its link (a Wi-Fi
    // link gone without a close): its motions are halted; it stays connected.
    static constexpr Dauer kStilleBisHalt{5000};
    // A client that has sent nothing and been sent nothing for this long is cut off.
    static constexpr Dauer kLeerlauf{60000};
    // A command begun and not ended for this long cuts its client off.
    static constexpr Dauer kHalberBefehl{10000};
    // How long a client's target waits for its goto before another client's target may follow.
    static constexpr Dauer kZielFrist{5000};
    // How long a due tick is waited for before clients are served anyway (its timer is held).
    static constexpr Dauer kTaktGeduld{1500};

    using Melden = std::function<void(std::string_view zeile)>;

    // `port` is the panel's port; `melden` gets a line (UTF-8) for every event of the clients
    // (may be empty).
    explicit Weitergabe(SerialPort& port, Melden melden = {});
    ~Weitergabe();
    Weitergabe(const Weitergabe&) = delete;
    Weitergabe& operator=(const Weitergabe&) = delete;

    // The panel whose tick goes first; without one, ticks are not waited for.
    void setPanel(const TLX200Form* panel) { panel_ = panel; }

    // The link is open and its port sound.
    bool leitungOffen() const;
    // A client's exchange may run now: the link is open, the panel does not hold the line and no
    // client's exchange runs.
    bool leitungFrei() const;
    // The line is free and no due tick of the panel waits for it.
    bool bereit();

    // A new client; `name` (its address) stands in the log lines.
    void kundeNeu(int kunde, std::string name = {});
    // Forgets the client and its waiting commands. What it set going and did not stop is halted
    // at once, before anything else goes out, the log line saying `warum`.
    void kundeWeg(int kunde, std::string_view warum = "hat sich abgemeldet");
    // A client's bytes: its whole commands join the queue; a command the table does not know is
    // logged and goes nowhere. False when the client must be cut off, with the reason in `grund`:
    // input that is no LX200, a command without end, or more than kWartendJeKunde commands
    // waiting. Nothing of such input joins the queue.
    bool empfangen(int kunde, std::string_view bytes, std::string& grund);

    bool wartet() const { return !schlange_.empty(); }
    std::size_t wartend(int kunde) const;
    // The client's motions that went out and were not stopped, as their halt commands.
    std::vector<std::string> offeneHalte(int kunde) const;

    // Looks at the clients' clocks (call it every so often): a silent client's open motions are
    // halted; the clients to cut off for idling come back, each with its reason.
    std::vector<std::pair<int, std::string>> pruefen();

    // Halts every client's open motions now (the link is about to close).
    void alleAnhalten(std::string_view warum);

    // Gets the reply for client `kunde`, piece by piece as it is read.
    using Liefern = std::function<void(int kunde, std::string_view teil)>;
    // Carries out one waiting command when the relay is ready: the oldest, except that while a
    // client's target waits for its goto another client's target commands (and what that client
    // sent after them) wait. Written with BefehlSenden after PufferLeeren (a late byte is
    // nobody's reply), its reply read by its shape and handed to `liefern` while the client is
    // there; when it did not come whole, what comes late is dropped. The panel's last reply is
    // not touched: the link's reads give what they read. The client served, or nullopt when
    // nothing was done.
    std::optional<int> ausfuehren(const Liefern& liefern);

private:
    struct Kunde {
        std::string name;
        Befehlszerleger zerleger;
        std::size_t wartend = 0;
        unsigned offen = 0; // bits of the motions set going and not stopped
        std::chrono::steady_clock::time_point eingabe;    // its last bytes
        std::chrono::steady_clock::time_point ausgabe;    // its last reply, or when it came
        std::chrono::steady_clock::time_point halbSeit;   // its unfinished command began
        std::chrono::steady_clock::time_point bewegtSeit; // its latest motion went out
    };
    struct Eintrag {
        int kunde;
        Kundenbefehl befehl;
    };

    void melden(const std::string& zeile) const;
    std::string nameVon(int kunde) const;
    void anhalten(Kunde& k, std::string_view warum);
    void halteSenden(const std::vector<std::string>& halte);
    std::deque<Eintrag>::iterator naechster();
    bool taktVorrang();

    SerialPort& port_;
    Melden melden_;
    const TLX200Form* panel_ = nullptr;
    std::map<int, Kunde> kunden_;
    std::deque<Eintrag> schlange_;
    std::vector<std::string> dringend_; // halts that wait for the running exchange to end
    bool imAustausch_ = false;
    // A client's target that waits for its goto, and until when it keeps others' targets back.
    std::optional<int> zielHalter_;
    std::chrono::steady_clock::time_point zielBis_;
    // The tick during which the last exchange ran; since when a due tick has been waited for.
    std::optional<std::uint64_t> taktDesAustauschs_;
    std::optional<std::chrono::steady_clock::time_point> taktGewartetSeit_;
};

} // namespace vantiro
