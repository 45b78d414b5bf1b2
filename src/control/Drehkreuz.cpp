/*
 * Queues the wishes of several client programs and carries them out one at a time on the telescope
 * line they share with the panel. A door registers a client and queues wishes; ausfuehren picks
 * one when the line is free, sends it, books its effect on motions, target and panel settings,
 * reads the reply and hands it back. The flag imAustausch_ marks a running exchange, and halts
 * that arise meanwhile wait in dringend_ until it ends. The panel reports its own writes, ticks
 * and closing here, so that targets, motions and the last known state stay right for both sides.
 */
#include "control/Drehkreuz.h"

#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "control/Austauschen.h"
#include "control/Leitungsbelegung.h"
#include "link/Kommunikation.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <utility>

namespace vantiro {
namespace {

// Each motion with the commands that start it and the halt that ends it. A goto ends by itself.
struct Bewegung {
    Bewegungsart art;
    std::string_view start[2];
    std::string_view halt;
};
// The rows must stand in the order of the enum Bewegungsart, because bewegungVon uses the enum
// value as the index. The focuser has two start commands but one halt, so both of its directions
// share one bit.
constexpr std::array<Bewegung, 5> kBewegungen = {{
    {Bewegungsart::Nord, {":Mn#", ""}, ":Qn#"},
    {Bewegungsart::Sued, {":Ms#", ""}, ":Qs#"},
    {Bewegungsart::Ost, {":Me#", ""}, ":Qe#"},
    {Bewegungsart::West, {":Mw#", ""}, ":Qw#"},
    {Bewegungsart::Fokus, {":F+#", ":F-#"}, ":FQ#"},
}};
constexpr unsigned kRichtungen = 0xF; // the four directions, which ":Q#" ends together

unsigned bit(Bewegungsart art) {
    return 1U << static_cast<unsigned>(art);
}

const Bewegung& bewegungVon(Bewegungsart art) {
    return kBewegungen[static_cast<std::size_t>(art)];
}

// Halts come out in table order. With the bits for Sued and Fokus set (2 + 16 = 18) the result is
// ":Qs#" and ":FQ#".
std::vector<std::string> halteVon(unsigned offen) {
    std::vector<std::string> halte;
    for (const Bewegung& b : kBewegungen) {
        if (offen & bit(b.art)) {
            halte.emplace_back(b.halt);
        }
    }
    return halte;
}

std::string aneinander(const std::vector<std::string>& teile) {
    std::string s;
    for (const std::string& t : teile) {
        s += t;
    }
    return s;
}

Kundenwunsch wunschMit(Wunsch w, std::string befehl) {
    Kundenwunsch k;
    k.wunsch = w;
    // Read before the command is moved away below. A command whose shape is not known is read as
    // text.
    k.form = antwortformVon(befehl).value_or(Antwortform::Text);
    k.befehl = std::move(befehl);
    return k;
}

} // namespace

Kundenwunsch Kundenwunsch::zielRekt(long double rektStunden) {
    return wunschMit(Wunsch::Ziel, rektBefehl(rektStunden));
}

Kundenwunsch Kundenwunsch::zielDekl(long double deklGrad) {
    return wunschMit(Wunsch::Ziel, deklBefehl(deklGrad));
}

Kundenwunsch Kundenwunsch::gotoZiel() {
    return wunschMit(Wunsch::Goto, ":MS#");
}

Kundenwunsch Kundenwunsch::sync() {
    return wunschMit(Wunsch::Sync, ":CM#");
}

Kundenwunsch Kundenwunsch::abbruch() {
    return wunschMit(Wunsch::Abbruch, ":Q#");
}

Kundenwunsch Kundenwunsch::bewegen(Bewegungsart art) {
    // For the focuser this is always ":F+#"; the other direction can only come in as a client's
    // own command through ausBefehl.
    Kundenwunsch k = wunschMit(Wunsch::Bewegung, std::string(bewegungVon(art).start[0]));
    k.bewegung = art;
    return k;
}

Kundenwunsch Kundenwunsch::anhalten(Bewegungsart art) {
    Kundenwunsch k = wunschMit(Wunsch::Halt, std::string(bewegungVon(art).halt));
    k.bewegung = art;
    return k;
}

Kundenwunsch Kundenwunsch::ausBefehl(std::string befehl, Antwortform form) {
    Kundenwunsch k;
    k.form = form;
    if (istZielbefehl(befehl)) {
        k.wunsch = Wunsch::Ziel;
    } else if (befehl == ":MS#") {
        k.wunsch = Wunsch::Goto;
    } else if (befehl == ":CM#") {
        k.wunsch = Wunsch::Sync;
    } else if (befehl == ":Q#") {
        k.wunsch = Wunsch::Abbruch;
    } else {
        for (const Bewegung& b : kBewegungen) {
            // The empty second start of the four directions is left out of the comparison,
            // otherwise an empty command would count as a motion.
            if (befehl == b.start[0] || (!b.start[1].empty() && befehl == b.start[1])) {
                k.wunsch = Wunsch::Bewegung;
                k.bewegung = b.art;
            } else if (befehl == b.halt) {
                k.wunsch = Wunsch::Halt;
                k.bewegung = b.art;
            }
        }
        // A throwaway Vormerkung answers whether the command changes something the panel must read
        // again, so that this rule stays in one place. Only a command that is no motion or halt
        // can become an Einstellung.
        Vormerkung probe;
        probe.vormerken(befehl);
        if (!k.bewegung && probe.offen()) {
            k.wunsch = Wunsch::Einstellung;
        }
    }
    k.befehl = std::move(befehl);
    return k;
}

Drehkreuz::Drehkreuz(SerialPort& port) : port_(port) {}

Drehkreuz::~Drehkreuz() = default;

void Drehkreuz::melden(std::string_view zeile) const {
    if (melden_) {
        melden_(zeile);
    }
}

bool Drehkreuz::leitungOffen() const {
    return V().TeleskopVerbunden && port_.isOpen() && !port_.gone();
}

bool Drehkreuz::leitungFrei() const {
    return leitungOffen() && !leitungBelegt() && !imAustausch_;
}

bool Drehkreuz::bereit() {
    // A free line is not enough: a tick of the panel that is due goes first, for at most the time
    // in kTaktGeduld.
    return leitungFrei() && !takte_.vorrang(panel_, port_.now(), kTaktGeduld);
}

int Drehkreuz::kundeNeu(std::string name) {
    const int nummer = naechsteNummer_++;
    Kunde k;
    k.name = std::move(name);
    k.gehoert = port_.now();
    kunden_[nummer] = std::move(k);
    return nummer;
}

void Drehkreuz::kundeWeg(int kunde, std::string_view warum) {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end()) {
        return;
    }
    // Must come before the erase, since the open motions are kept in the client's entry. If an
    // exchange is running, the halts move to dringend_, which does not depend on the client and so
    // outlives it.
    anhalten(it->second, warum);
    kunden_.erase(it);
    std::erase_if(schlange_, [kunde](const Eintrag& e) { return e.kunde == kunde; });
    zielbuch_.kundeWeg(kunde);
    // Without this the other clients' targets would wait out the rest of the hold for a goto that
    // cannot come any more.
    if (zielHalter_ == kunde) {
        zielHalter_.reset();
    }
}

std::string Drehkreuz::nameVon(int kunde) const {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end() || it->second.name.empty()) {
        return "Programm " + std::to_string(kunde);
    }
    return it->second.name;
}

std::vector<int> Drehkreuz::kunden() const {
    std::vector<int> nummern;
    for (const auto& [nummer, k] : kunden_) {
        nummern.push_back(nummer);
    }
    return nummern;
}

void Drehkreuz::gehoert(int kunde) {
    if (const auto it = kunden_.find(kunde); it != kunden_.end()) {
        it->second.gehoert = port_.now();
    }
}

bool Drehkreuz::wuenschen(int kunde, Kundenwunsch wunsch) {
    const auto it = kunden_.find(kunde);
    // The limit is checked before counting, so the sixteenth waiting wish is still taken and the
    // seventeenth refused.
    if (it == kunden_.end() || it->second.wartend >= kWartendJeKunde) {
        return false;
    }
    ++it->second.wartend;
    schlange_.push_back({kunde, std::move(wunsch)});
    if (wecker_) {
        wecker_();
    }
    return true;
}

bool Drehkreuz::zielWuenschen(int kunde, long double rektStunden, long double deklGrad) {
    // Room for both halves is checked beforehand, so that no right ascension is queued without its
    // declination. With 14 waiting both fit (16); with 15 neither is queued (17). An unknown
    // client counts as 0 here and is refused by the first wuenschen.
    if (wartend(kunde) + 2 > kWartendJeKunde) {
        return false;
    }
    return wuenschen(kunde, Kundenwunsch::zielRekt(rektStunden)) &&
           wuenschen(kunde, Kundenwunsch::zielDekl(deklGrad));
}

std::size_t Drehkreuz::wartend(int kunde) const {
    const auto it = kunden_.find(kunde);
    return it == kunden_.end() ? 0 : it->second.wartend;
}

std::vector<std::string> Drehkreuz::offeneHalte(int kunde) const {
    const auto it = kunden_.find(kunde);
    return it == kunden_.end() ? std::vector<std::string>{} : halteVon(it->second.offen);
}

void Drehkreuz::anhalten(Kunde& k, std::string_view warum) {
    if (k.offen == 0) {
        return;
    }
    const std::vector<std::string> halte = halteVon(k.offen);
    // Cleared before anything is sent, so a second call does not halt the same motions again. They
    // are also forgotten when the line is closed and the halts cannot go out.
    k.offen = 0;
    const std::string name = k.name.empty() ? "ein Programm" : k.name;
    if (!leitungOffen()) {
        melden("Teilen: " + name + " " + std::string(warum) + "; " + aneinander(halte) +
               " nicht möglich: keine Verbindung zum Teleskop");
        return;
    }
    melden("Teilen: " + name + " " + std::string(warum) + ": " + aneinander(halte) +
           " hält an, was es in Gang setzte");
    if (imAustausch_) {
        // Amid a client's exchange: right after it, before anything else.
        dringend_.insert(dringend_.end(), halte.begin(), halte.end());
        return;
    }
    halteSenden(halte);
}

// The halts have no reply; they go out as they are, between any two exchanges.
void Drehkreuz::halteSenden(const std::vector<std::string>& halte) {
    try {
        // A halt that could not be written is logged and the next one is still tried; an exception
        // from the port ends the whole series.
        for (const std::string& h : halte) {
            if (!BefehlSenden(port_, h)) {
                melden("Teilen: " + h + " ging nicht hinaus");
            }
        }
    } catch (const std::exception& fehler) {
        melden("Teilen: Halt: " + text::toUtf8(fehler.what()));
    }
}

void Drehkreuz::alleAnhalten(std::string_view warum) {
    for (auto& [nummer, k] : kunden_) {
        anhalten(k, warum);
    }
}

void Drehkreuz::pruefen() {
    const auto jetzt = port_.now();
    if (zielHalter_ && jetzt >= zielBis_) {
        zielHalter_.reset();
    }
    // The later of the two times counts. A client last heard at 0 s whose motion had to wait and
    // went out at 4 s is halted from 9 s on, not from 5 s.
    for (auto& [nummer, k] : kunden_) {
        // Silent since it was last heard and since its latest motion went out (which may have
        // waited for the line).
        if (k.offen != 0 && jetzt - std::max(k.gehoert, k.bewegtSeit) >= kStilleBisHalt) {
            anhalten(k, "ist seit " + std::to_string(kStilleBisHalt.count() / 1000) + " s still");
        }
    }
}

// The oldest wish, passing over those of clients whose target would come between another
// client's target and its goto.
std::deque<Drehkreuz::Eintrag>::iterator Drehkreuz::naechster() {
    // A hold that has run out is dropped here too, so the order does not depend on how often
    // pruefen is called.
    if (!zielHalter_ || port_.now() >= zielBis_) {
        zielHalter_.reset();
        return schlange_.begin();
    }
    // Clients whose target was passed over. If A holds the target and the queue is B's target, B's
    // goto, C's query, then B is noted at its target, its goto is skipped as well, and C's query
    // is served. Letting B's goto through would slew to A's target.
    std::set<int> zurueck;
    for (auto it = schlange_.begin(); it != schlange_.end(); ++it) {
        if (zurueck.contains(it->kunde)) {
            continue;
        }
        if (it->kunde != *zielHalter_ && it->wunsch.wunsch == Wunsch::Ziel) {
            zurueck.insert(it->kunde); // its own order is kept: all of it waits
            continue;
        }
        return it;
    }
    return schlange_.end();
}

// Before a client's goto or sync: its own target again when another's went out since (after a
// hold that ran out, or the panel's own). Each reply is read by its shape and not passed on.
void Drehkreuz::kundenzielErneuern(int kunde) {
    const std::vector<std::string> befehle = zielbuch_.erneuern(kunde);
    if (befehle.empty()) {
        return;
    }
    melden("Teilen: " + nameVon(kunde) + ": sein Ziel " + text::escapeBytes(aneinander(befehle)) +
           " geht erneut vor seinem Befehl, ein anderes kam dazwischen");
    for (const std::string& b : befehle) {
        PufferLeeren(port_);
        if (!BefehlSenden(port_, b)) {
            // Leaves without telling the Zielbuch, which hears of the renewal only when every
            // command of the target has gone out.
            return;
        }
        AntwortNachFormLesen(port_, antwortformVon(b).value_or(Antwortform::Text));
    }
    zielbuch_.erneuert(kunde);
}

void Drehkreuz::nachDemSenden(int kunde, const Kundenwunsch& w) {
    if (const auto it = kunden_.find(kunde); it != kunden_.end() && w.bewegung) {
        Kunde& k = it->second;
        if (w.wunsch == Wunsch::Bewegung) {
            // Silence counts from the motion's start; one already running goes on from its own.
            if ((k.offen & bit(*w.bewegung)) == 0) {
                k.bewegtSeit = port_.now();
            }
            k.offen |= bit(*w.bewegung);
        } else if (w.wunsch == Wunsch::Halt) {
            k.offen &= ~bit(*w.bewegung);
        }
    }
    // Ends the directions but not the focuser: with Nord and Fokus open (1 + 16 = 17), 16 remains,
    // and the focuser can still be halted later.
    if (w.wunsch == Wunsch::Abbruch) {
        if (const auto it = kunden_.find(kunde); it != kunden_.end()) {
            it->second.offen &= ~kRichtungen;
        }
    } else if (w.wunsch == Wunsch::Ziel) {
        zielbuch_.kundeSetzt(kunde, w.befehl);
        // An empty hold also compares unequal, so the first target command of any client takes it.
        if (zielHalter_ != kunde) {
            // From its first target command on: more of them do not hold others longer.
            zielHalter_ = kunde;
            zielBis_ = port_.now() + kZielFrist;
        }
    } else if (w.wunsch == Wunsch::Goto || w.wunsch == Wunsch::Sync) {
        zielbuch_.kundeGotoOderSync(kunde);
        if (zielHalter_ == kunde) {
            zielHalter_.reset();
        }
    }
    vormerkung_.vormerken(w.befehl);
}

std::optional<int> Drehkreuz::ausfuehren() {
    // Checked before the queue and without asking whether the panel holds the line or has a tick
    // due: halts have no reply, so they need not wait for a free line.
    if (!dringend_.empty() && leitungOffen() && !imAustausch_) {
        halteSenden(std::exchange(dringend_, {}));
    }
    if (schlange_.empty() || !bereit()) {
        return std::nullopt;
    }
    const auto naechst = naechster();
    if (naechst == schlange_.end()) {
        return std::nullopt;
    }
    // Taken out of the queue before the exchange, because callbacks may queue new wishes or remove
    // a client while it runs, which would invalidate the iterator.
    Eintrag e = std::move(*naechst);
    schlange_.erase(naechst);
    if (const auto k = kunden_.find(e.kunde); k != kunden_.end()) {
        --k->second.wartend;
    }
    takte_.kundenaustausch();

    // Sets the flag for the length of this call and clears it on every way out, exceptions
    // included. While it stands, leitungFrei is false, so a nested ausfuehren starts no second
    // exchange, and new halts are put aside in dringend_.
    struct Belegt {
        explicit Belegt(bool& b) : b_(b) { b_ = true; }
        ~Belegt() { b_ = false; }
        Belegt(const Belegt&) = delete;
        Belegt& operator=(const Belegt&) = delete;
        bool& b_;
    } belegt(imAustausch_);
    const Kundenwunsch& w = e.wunsch;
    const std::string& text = w.befehl;
    std::string antwort;
    bool ganz = false;
    bool gesendet = false;
    try {
        if (w.wunsch == Wunsch::Goto || w.wunsch == Wunsch::Sync) {
            kundenzielErneuern(e.kunde);
        }
        // Bytes left over from earlier would otherwise be read as the beginning of this reply.
        PufferLeeren(port_);
        gesendet = BefehlSenden(port_, text);
        if (gesendet) {
            // Booked as soon as the command is out and before the reply is read: a motion must
            // count as open even if reading then fails, or nobody would halt it.
            nachDemSenden(e.kunde, w);
            antwort = AntwortNachFormLesen(port_, w.form, [&](std::string_view teil) {
                // Asked again for each piece, since the client may leave while its reply is still
                // being read.
                if (w.teil && kunden_.contains(e.kunde)) {
                    w.teil(teil);
                }
            });
            ganz = antwortVollstaendig(w.form, antwort);
            if (!ganz) {
                // Its rest may still come: not as the reply to the panel's next command.
                const std::size_t spaet = NachlaufVerwerfen(port_);
                melden("Teilen: Antwort auf " + text::escapeBytes(text) + " unvollständig (" +
                       text::escapeBytes(antwort) + "), " + std::to_string(spaet) +
                       " späte Bytes verworfen");
            }
            // A reply beginning with '0' means the telescope accepted the goto; from then on the
            // tick may ask for the bar.
            if (w.wunsch == Wunsch::Goto && antwort.starts_with('0')) {
                gotoLaeuft_ = true;
            }
        } else {
            melden("Teilen: " + text::escapeBytes(text) + " ging nicht hinaus");
        }
    } catch (const std::exception& fehler) {
        // The port's fault is the panel's to report: its next tick meets it too.
        melden("Teilen: " + text::escapeBytes(text) + ": " + text::toUtf8(fehler.what()));
    }
    // Halts put aside during the exchange go out before the client hears of its reply, since that
    // callback may take time or queue more.
    if (!dringend_.empty() && leitungOffen()) {
        imAustausch_ = false;
        halteSenden(std::exchange(dringend_, {}));
    }
    // Also called after a failed write or an exception, with what was read so far, so that a door
    // is not left waiting. A client that left in the meantime is not called.
    if (w.fertig && kunden_.contains(e.kunde)) {
        w.fertig(antwort, ganz, gesendet);
    }
    return e.kunde;
}

// Has to run while the port is still open and the panel still counts as connected; otherwise the
// halts are only logged as impossible.
void Drehkreuz::vorDemSchliessen() {
    alleAnhalten("die Verbindung zum Teleskop wird getrennt");
    gotoLaeuft_ = false;
}

bool Drehkreuz::eigenesZielErneuern(SerialPort& panelPort) {
    const std::vector<std::string> befehle = zielbuch_.erneuern(Zielbuch::kPanel);
    if (befehle.empty()) {
        return true;
    }
    // The writes come back through panelGeschrieben: the telescope holds the panel's target.
    PufferLeeren(panelPort);
    // Stops at the first failed write and returns false, so the caller must not go on to its goto
    // or sync with a target that may be half set.
    for (const std::string& befehl : befehle) {
        if (!austauschen(panelPort, befehl)) {
            return false;
        }
    }
    return true;
}

// Clients, their queue and the target book are kept; only what was read from the telescope and the
// running goto start afresh.
void Drehkreuz::verbindungBeginnt() {
    lage_ = Lage{};
    gotoLaeuft_ = false;
}

void Drehkreuz::taktBegonnen() {
    takte_.begonnen(port_.now());
}

void Drehkreuz::taktGelesen() {
    lage_.takt = takte_.nummer();
    lage_.wann = port_.now();
    // A copy of the numbers: a door may stop hearing while it is told.
    std::vector<int> nummern;
    for (const auto& [nummer, b] : beobachter_) {
        nummern.push_back(nummer);
    }
    for (int nummer : nummern) {
        if (const auto it = beobachter_.find(nummer); it != beobachter_.end()) {
            // The function is copied before the call: a door that stops observing from inside it
            // erases the stored one, which must not vanish while it runs.
            const Beobachter b = it->second;
            b(lage_);
        }
    }
}

// True for the goto only if something other than a blank stands before the closing "#". For "  #"
// the first such character is the "#" itself at index 2, which is not below 2, so the goto has
// ended. An empty reply fails the first test, which also keeps size() - 1 from wrapping around.
void Drehkreuz::bahnGelesen(const std::string& antwort) {
    lage_.bahn = antwort;
    // The bar's blocks while it runs; once it has ended the telescope sends only blanks (or an
    // empty bar), and no reply ends it too.
    gotoLaeuft_ = antwort.ends_with('#') && antwort.find_first_not_of(' ') < antwort.size() - 1;
}

int Drehkreuz::beobachten(Beobachter b) {
    const int nummer = naechsterBeobachter_++;
    beobachter_[nummer] = std::move(b);
    return nummer;
}

void Drehkreuz::nichtMehrBeobachten(int nummer) {
    beobachter_.erase(nummer);
}

void PanelLeitung::close() {
    // Halts can only be sent through an open port, so they go before the close; a port already
    // closed has none to send.
    if (port_.isOpen()) {
        kreuz_.vorDemSchliessen();
    }
    port_.close();
}

std::size_t PanelLeitung::write(std::string_view bytes) {
    // Reported before the bytes go out, so a target command is booked as the panel's even if the
    // write then fails.
    kreuz_.panelGeschrieben(bytes);
    return port_.write(bytes);
}

} // namespace vantiro
