#pragma once
// The hub of the shared link: one owner of every rule by which other programs use the panel's
// telescope. Doors translate a protocol into the hub's words (the LX200 door `Weitergabe` for
// --share, Stellarium's binary protocol, an ASCOM Alpaca device) and back; the hub knows nothing
// of their wire formats. What the rules are:
//
// - One conversation on the line: a client's wish runs only while the panel does not hold the
//   line (Leitungsbelegung), one exchange at a time, on the program thread, written with
//   BefehlSenden and its reply read by the command's shape. A due tick of the panel goes first.
// - Targets belong to whoever sends the goto or sync: the panel's own target goes out again
//   before its goto and its "Synchron." when a client set one since; a client's target and its
//   goto or sync go without another client's target between them for kZielFrist, and when one
//   came between all the same, that client's own target goes again first.
// - What a client set going (a direction, the focuser) and did not stop is halted when it
//   leaves, falls silent for kStilleBisHalt, or the link closes.
// - What a client changed that the panel shows from its connect is read again by the panel in
//   its next tick (control/Nachlesen).
// - Reads a door can give from the panel's last tick (`Lage`) cost the telescope nothing.
//
// Without sharing the hub has no clients and changes nothing: the null object.

#include "control/Nachlesen.h"
#include "control/Taktvorrang.h"
#include "control/Zielbuch.h"
#include "link/Antwortformen.h"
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
#include <vector>

namespace vantiro {

class TLX200Form;

// What a client asks of the telescope.
enum class Wunsch {
    Ziel,        // sets the target: coordinates or a catalogue choice
    Goto,        // slews to the target
    Sync,        // takes the target as where the telescope points
    Abbruch,     // ends a goto and every direction
    Bewegung,    // sets a motion going that runs until it is stopped
    Halt,        // stops one motion
    Einstellung, // changes what the panel read at its connect (zone, site, mode, find limits)
    Sonstiges,   // a query, or a command that touches none of the hub's rules
};

// The motions a client can set going: the four directions and the focuser.
enum class Bewegungsart { Nord, Sued, Ost, West, Fokus };

// The telescope's last reported state as the panel's tick and connect read it: each reply as it
// came (empty until read). A door gives its reads from here at no telescope cost.
struct Lage {
    std::uint64_t takt = 0; // the tick that read it; 0: none since the connect
    std::chrono::steady_clock::time_point wann{};
    // The tick's status queries.
    std::string frequenz, rekt, dekl, azimut, hoehe, datum, zeit,
        sternzeit; // :GT :GR :GD :GZ :GA :GC :GL :GS
    // What the connect read (and reads again after a client's change).
    std::string modus, zone, breite, laenge; // ACK, :GG, :Gt, :Gg
    // The goto's bar (:D#), read once a tick only while a goto runs and a door asked for it.
    std::optional<std::string> bahn;
};

// One wish of a client: what it is, the command that carries it out on the telescope, how its
// reply is read, and who gets the reply.
struct Kundenwunsch {
    Wunsch wunsch = Wunsch::Sonstiges;
    std::string befehl; // the LX200 command, with its ":" and "#"
    Antwortform form = Antwortform::Keine;
    std::optional<Bewegungsart> bewegung; // for Bewegung and Halt
    // The reply piece by piece as it is read (a relay passes it on at once); may be empty.
    std::function<void(std::string_view teil)> teil;
    // The whole reply once read (empty when none came or none was due), `ganz` whether it came
    // whole; also when the command could not go out (`gesendet` false). May be empty.
    std::function<void(const std::string& antwort, bool ganz, bool gesendet)> fertig;

    // The wishes with their own commands.
    // A target's right ascension and declination of date, in the telescope's high-precision form
    // (the panel's connect sets it, and the LX200 door holds back a client's ":U#").
    static Kundenwunsch zielRekt(long double rektStunden);
    static Kundenwunsch zielDekl(long double deklGrad);
    static Kundenwunsch gotoZiel();
    static Kundenwunsch sync();
    static Kundenwunsch abbruch();
    static Kundenwunsch bewegen(Bewegungsart art);
    static Kundenwunsch anhalten(Bewegungsart art);
    // A client's own LX200 command, its wish told from the command (the LX200 door).
    static Kundenwunsch ausBefehl(std::string befehl, Antwortform form);
};

class Drehkreuz {
public:
    using Dauer = std::chrono::milliseconds;
    // A client with a motion open that has sent nothing for this long has lost its link: its
    // motions are halted; it stays connected.
    static constexpr Dauer kStilleBisHalt{5000};
    // How long a client's target keeps other clients' targets back, waiting for its goto.
    static constexpr Dauer kZielFrist{5000};
    // How long a due tick is waited for before clients are served anyway (its timer is held).
    static constexpr Dauer kTaktGeduld{1500};
    // Wishes of one client that may wait for the line.
    static constexpr std::size_t kWartendJeKunde = 16;

    using Melden = std::function<void(std::string_view zeile)>;

    // `port` is the panel's link below its own wrappers: the hub's exchanges do not count as
    // the panel's use of the line.
    explicit Drehkreuz(SerialPort& port);
    ~Drehkreuz();
    Drehkreuz(const Drehkreuz&) = delete;
    Drehkreuz& operator=(const Drehkreuz&) = delete;

    // Lines (UTF-8) about the clients of every door go here (the protocol log, stderr).
    void setMelden(Melden melden) { melden_ = std::move(melden); }
    void melden(std::string_view zeile) const;
    // The panel whose tick goes first and whose connect state is the link's.
    void setPanel(const TLX200Form* panel) { panel_ = panel; }

    // -- The line, as the doors see it.
    // The link is open and its port sound.
    bool leitungOffen() const;
    // A client's exchange may run now: open, the panel does not hold the line, none runs.
    bool leitungFrei() const;
    // The line is free and no due tick of the panel waits for it.
    bool bereit();
    // The time the hub's clocks run in (the port's).
    std::chrono::steady_clock::time_point jetzt() const { return port_.now(); }

    // -- Clients of every door. A number for each, unique across the doors.
    int kundeNeu(std::string name);
    // The client is gone: its waiting wishes forgotten, its open motions halted at once, before
    // anything else goes out, the log line saying `warum`.
    void kundeWeg(int kunde, std::string_view warum = "hat sich abgemeldet");
    bool kundeDa(int kunde) const { return kunden_.contains(kunde); }
    std::string nameVon(int kunde) const;
    std::vector<int> kunden() const;
    // The client was heard from (bytes, a request): its silence ends.
    void gehoert(int kunde);

    // -- Wishes. Queued, carried out one at a time by ausfuehren(). False (nothing queued) when
    // the client would have more than kWartendJeKunde waiting, or is not known.
    bool wuenschen(int kunde, Kundenwunsch wunsch);
    // A target of date as two wishes, both queued or neither.
    bool zielWuenschen(int kunde, long double rektStunden, long double deklGrad);
    bool wartet() const { return !schlange_.empty(); }
    std::size_t wartend(int kunde) const;
    // Carries out one waiting wish when the line is ready: the oldest, except that while a
    // client's target waits for its goto, another client's target (and what that client asked
    // after it) waits. The client served, or nullopt when nothing was done.
    std::optional<int> ausfuehren();
    // Called when a wish was queued (the Qt side schedules ausfuehren()).
    void setWecker(std::function<void()> wecker) { wecker_ = std::move(wecker); }

    // -- Motions and silence.
    std::vector<std::string> offeneHalte(int kunde) const;
    // Looks at the clients' clocks (call it every so often): a silent client's open motions are
    // halted.
    void pruefen();
    // Halts every client's open motions now.
    void alleAnhalten(std::string_view warum);

    // -- The panel's side.
    // The panel's line just before it closes (its port wrapper calls it): what must still reach
    // the telescope goes now.
    void vorDemSchliessen();
    // Every write of the panel: a run of target commands becomes the panel's own target.
    void panelGeschrieben(std::string_view bytes) { zielbuch_.panelGeschrieben(bytes); }
    // Before the panel's own goto and sync: its own target again when a client set one since.
    // False when a write failed (its box has been shown). `panelPort` is the panel's port.
    bool eigenesZielErneuern(SerialPort& panelPort);
    // A connect begins: the last link's Lage and goto are forgotten.
    void verbindungBeginnt();
    // A connect read everything: what clients changed before is forgotten.
    void verbunden() { vormerkung_.vergessen(); }
    // A reply the panel read that a door may give from the Lage.
    void gelesen(std::string Lage::*feld, const std::string& antwort) { lage_.*feld = antwort; }
    // The tick begins; it has read its status queries (the doors hear of the new Lage).
    void taktBegonnen();
    void taktGelesen();
    const Lage& lage() const { return lage_; }
    // What a client changed that the panel must read again (control/Nachlesen reads it).
    Vormerkung& vormerkung() { return vormerkung_; }
    // A door wants to know whether a goto still runs (the tick then reads the bar).
    void bahnVerfolgen(bool ja) { bahnGefragt_ = ja; }
    // The tick asks the bar now: a goto of anyone's runs and a door wants to know.
    bool bahnAbfragen() const { return bahnGefragt_ && gotoLaeuft_ && leitungOffen(); }
    void bahnGelesen(const std::string& antwort);
    bool gotoLaeuft() const { return gotoLaeuft_; }
    // The panel's own goto went out and was taken.
    void panelGotoBegonnen() { gotoLaeuft_ = true; }

    // Doors hear of each tick's Lage; a number to stop hearing with.
    using Beobachter = std::function<void(const Lage&)>;
    int beobachten(Beobachter b);
    void nichtMehrBeobachten(int nummer);

    Taktvorrang& takte() { return takte_; }
    const Zielbuch& zielbuch() const { return zielbuch_; }

private:
    struct Kunde {
        std::string name;
        std::size_t wartend = 0;
        unsigned offen = 0; // bits of the motions set going and not stopped
        std::chrono::steady_clock::time_point gehoert{};    // last heard from
        std::chrono::steady_clock::time_point bewegtSeit{}; // its latest motion went out
    };
    struct Eintrag {
        int kunde;
        Kundenwunsch wunsch;
    };

    std::deque<Eintrag>::iterator naechster();
    void anhalten(Kunde& k, std::string_view warum);
    void halteSenden(const std::vector<std::string>& halte);
    void kundenzielErneuern(int kunde);
    void nachDemSenden(int kunde, const Kundenwunsch& w);

    SerialPort& port_;
    Melden melden_;
    const TLX200Form* panel_ = nullptr;
    std::function<void()> wecker_;
    std::map<int, Kunde> kunden_;
    int naechsteNummer_ = 1;
    std::deque<Eintrag> schlange_;
    std::vector<std::string> dringend_; // halts that wait for the running exchange to end
    bool imAustausch_ = false;
    // A client's target that waits for its goto, and until when it keeps others' targets back.
    std::optional<int> zielHalter_;
    std::chrono::steady_clock::time_point zielBis_{};
    Zielbuch zielbuch_;
    Taktvorrang takte_;
    Vormerkung vormerkung_;
    Lage lage_;
    std::map<int, Beobachter> beobachter_;
    int naechsterBeobachter_ = 1;
    bool bahnGefragt_ = false;
    bool gotoLaeuft_ = false;
};

// The panel's line as the hub sees it: its writes (whose target the telescope holds) and its
// close (what must still go out first). Below the panel's BelegungsPort, above the link.
class PanelLeitung : public PortHuelle {
public:
    PanelLeitung(SerialPort& port, Drehkreuz& kreuz) : PortHuelle(port), kreuz_(kreuz) {}
    void close() override;
    std::size_t write(std::string_view bytes) override;

private:
    Drehkreuz& kreuz_;
};

} // namespace vantiro
