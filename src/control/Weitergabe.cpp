#include "control/Weitergabe.h"

#include "app/VANTIRODEF.h"
#include "control/Leitungsbelegung.h"
#include "control/Nachlesen.h"
#include "control/Taktvorrang.h"
#include "control/Zielbuch.h"
#include "link/Antwortformen.h"
#include "link/Kommunikation.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <algorithm>
#include <array>
#include <exception>
#include <set>

namespace vantiro {
namespace {

// ":U#" toggles the telescope's coordinate precision, and the panel cuts every position reply by
// its high-precision columns. It has no reply, so holding it back keeps the client in step; the
// client sees the precision in its next ":GR#" reply, as the protocol has it.
bool zurueckhalten(const Kundenbefehl& b) {
    return b.text == ":U#";
}

// What a client can set going that runs until it is stopped: the four directions and the
// focuser, each with the command that starts it and the halt that ends it. A goto ends by itself.
struct Bewegung {
    std::string_view start[2];
    std::string_view halt;
};
constexpr std::array<Bewegung, 5> kBewegungen = {{
    {{":Mn#", ""}, ":Qn#"},
    {{":Ms#", ""}, ":Qs#"},
    {{":Me#", ""}, ":Qe#"},
    {{":Mw#", ""}, ":Qw#"},
    {{":F+#", ":F-#"}, ":FQ#"},
}};
constexpr unsigned kRichtungen = 0xF; // the four directions, which ":Q#" ends together

// The open motions after the command went out.
unsigned nachBefehl(unsigned offen, std::string_view befehl) {
    if (befehl == ":Q#") {
        return offen & ~kRichtungen;
    }
    for (std::size_t i = 0; i < kBewegungen.size(); ++i) {
        const Bewegung& b = kBewegungen[i];
        if (befehl == b.start[0] || (!b.start[1].empty() && befehl == b.start[1])) {
            return offen | (1U << i);
        }
        if (befehl == b.halt) {
            return offen & ~(1U << i);
        }
    }
    return offen;
}

std::vector<std::string> halteVon(unsigned offen) {
    std::vector<std::string> halte;
    for (std::size_t i = 0; i < kBewegungen.size(); ++i) {
        if (offen & (1U << i)) {
            halte.emplace_back(kBewegungen[i].halt);
        }
    }
    return halte;
}

bool gotoOderSync(std::string_view befehl) {
    return befehl == ":MS#" || befehl == ":CM#";
}

std::string verbunden(const std::vector<std::string>& teile) {
    std::string s;
    for (const std::string& t : teile) {
        s += t;
    }
    return s;
}

} // namespace

Weitergabe::Weitergabe(SerialPort& port, Melden melden) : port_(port), melden_(std::move(melden)) {
    vorDemSchliessen([this] { alleAnhalten("die Verbindung zum Teleskop wird getrennt"); });
}

Weitergabe::~Weitergabe() {
    vorDemSchliessen({});
}

void Weitergabe::melden(const std::string& zeile) const {
    if (melden_) {
        melden_(zeile);
    }
}

std::string Weitergabe::nameVon(int kunde) const {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end() || it->second.name.empty()) {
        return "Programm " + std::to_string(kunde);
    }
    return it->second.name;
}

bool Weitergabe::leitungOffen() const {
    return V().TeleskopVerbunden && port_.isOpen() && !port_.gone();
}

bool Weitergabe::leitungFrei() const {
    return leitungOffen() && !leitungBelegt() && !imAustausch_;
}

bool Weitergabe::bereit() {
    return leitungFrei() && !taktVorrang();
}

// Once the panel's tick is due and a client's exchange has run since the last tick began, the
// tick goes next: a slow command delays it by its own length at most. A tick that does not come
// (its timer held by a handler that waits) holds the clients no longer than kTaktGeduld.
bool Weitergabe::taktVorrang() {
    if (panel_ == nullptr || !TaktFaellig(*panel_) || taktDesAustauschs_ != TaktNummer()) {
        taktGewartetSeit_.reset();
        return false;
    }
    const auto jetzt = port_.now();
    if (!taktGewartetSeit_) {
        taktGewartetSeit_ = jetzt;
    }
    return jetzt - *taktGewartetSeit_ < kTaktGeduld;
}

void Weitergabe::kundeNeu(int kunde, std::string name) {
    Kunde k;
    k.name = std::move(name);
    k.eingabe = k.ausgabe = port_.now();
    kunden_[kunde] = std::move(k);
}

void Weitergabe::kundeWeg(int kunde, std::string_view warum) {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end()) {
        return;
    }
    anhalten(it->second, warum);
    kunden_.erase(it);
    std::erase_if(schlange_, [kunde](const Eintrag& e) { return e.kunde == kunde; });
    if (zielHalter_ == kunde) {
        zielHalter_.reset();
    }
}

std::size_t Weitergabe::wartend(int kunde) const {
    const auto it = kunden_.find(kunde);
    return it == kunden_.end() ? 0 : it->second.wartend;
}

std::vector<std::string> Weitergabe::offeneHalte(int kunde) const {
    const auto it = kunden_.find(kunde);
    return it == kunden_.end() ? std::vector<std::string>{} : halteVon(it->second.offen);
}

void Weitergabe::anhalten(Kunde& k, std::string_view warum) {
    if (k.offen == 0) {
        return;
    }
    const std::vector<std::string> halte = halteVon(k.offen);
    k.offen = 0;
    const std::string name = k.name.empty() ? "ein Programm" : k.name;
    if (!leitungOffen()) {
        melden("Teilen: " + name + " " + std::string(warum) + "; " + verbunden(halte) +
               " nicht möglich: keine Verbindung zum Teleskop");
        return;
    }
    melden("Teilen: " + name + " " + std::string(warum) + ": " + verbunden(halte) +
           " hält an, was es in Gang setzte");
    if (imAustausch_) {
        // Amid a client's exchange: right after it, before anything else.
        dringend_.insert(dringend_.end(), halte.begin(), halte.end());
        return;
    }
    halteSenden(halte);
}

// The halts have no reply; they go out as they are, between any two exchanges.
void Weitergabe::halteSenden(const std::vector<std::string>& halte) {
    try {
        for (const std::string& h : halte) {
            if (!BefehlSenden(port_, h)) {
                melden("Teilen: " + h + " ging nicht hinaus");
            }
        }
    } catch (const std::exception& fehler) {
        melden("Teilen: Halt: " + text::toUtf8(fehler.what()));
    }
}

void Weitergabe::alleAnhalten(std::string_view warum) {
    for (auto& [id, k] : kunden_) {
        anhalten(k, warum);
    }
}

bool Weitergabe::empfangen(int kunde, std::string_view bytes, std::string& grund) {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end()) {
        grund = "unbekannter Kunde";
        return false;
    }
    Kunde& k = it->second;
    const auto jetzt = port_.now();
    k.eingabe = jetzt;
    const bool warImBefehl = k.zerleger.imBefehl();
    std::vector<Kundenbefehl> befehle;
    if (!k.zerleger.aufnehmen(bytes, befehle)) {
        grund = k.zerleger.grund();
        return false;
    }
    if (k.zerleger.imBefehl() && (!warImBefehl || !befehle.empty())) {
        k.halbSeit = jetzt;
    }
    std::erase_if(befehle, [&](const Kundenbefehl& b) {
        if (!b.bekannt) {
            // A classic LX200 passes over what it does not know, and so does the relay.
            melden("Teilen: " + nameVon(kunde) + ": unbekannter Befehl " +
                   text::escapeBytes(b.text) + " übergangen");
        }
        return !b.bekannt || zurueckhalten(b);
    });
    if (k.wartend + befehle.size() > kWartendJeKunde) {
        grund = "sendet schneller, als es liest (mehr als " + std::to_string(kWartendJeKunde) +
                " Befehle warten)";
        return false;
    }
    k.wartend += befehle.size();
    for (Kundenbefehl& b : befehle) {
        schlange_.push_back({kunde, std::move(b)});
    }
    return true;
}

std::vector<std::pair<int, std::string>> Weitergabe::pruefen() {
    const auto jetzt = port_.now();
    std::vector<std::pair<int, std::string>> trennen;
    if (zielHalter_ && jetzt >= zielBis_) {
        zielHalter_.reset();
    }
    for (auto& [id, k] : kunden_) {
        // Silent since its last bytes and since its latest motion went out (which may have
        // waited for the line).
        if (k.offen != 0 && jetzt - std::max(k.eingabe, k.bewegtSeit) >= kStilleBisHalt) {
            anhalten(k, "ist seit " + std::to_string(kStilleBisHalt.count() / 1000) + " s still");
        }
        if (k.zerleger.imBefehl() && jetzt - k.halbSeit >= kHalberBefehl) {
            trennen.emplace_back(id, "Befehl seit " + std::to_string(kHalberBefehl.count() / 1000) +
                                         " s unvollständig");
        } else if (k.wartend == 0 && jetzt - std::max(k.eingabe, k.ausgabe) >= kLeerlauf) {
            trennen.emplace_back(id, "seit " + std::to_string(kLeerlauf.count() / 60000) +
                                         " min nichts gesendet");
        }
    }
    return trennen;
}

// The oldest command, passing over those of clients whose target would come between another
// client's target and its goto.
std::deque<Weitergabe::Eintrag>::iterator Weitergabe::naechster() {
    if (!zielHalter_ || port_.now() >= zielBis_) {
        zielHalter_.reset();
        return schlange_.begin();
    }
    std::set<int> zurueck;
    for (auto it = schlange_.begin(); it != schlange_.end(); ++it) {
        if (zurueck.contains(it->kunde)) {
            continue;
        }
        if (it->kunde != *zielHalter_ && istZielbefehl(it->befehl.text)) {
            zurueck.insert(it->kunde); // its own order is kept: all of it waits
            continue;
        }
        return it;
    }
    return schlange_.end();
}

std::optional<int> Weitergabe::ausfuehren(const Liefern& liefern) {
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
    Eintrag e = std::move(*naechst);
    schlange_.erase(naechst);
    if (const auto k = kunden_.find(e.kunde); k != kunden_.end()) {
        --k->second.wartend;
    }
    taktDesAustauschs_ = TaktNummer();

    struct Belegt {
        explicit Belegt(bool& b) : b_(b) { b_ = true; }
        ~Belegt() { b_ = false; }
        Belegt(const Belegt&) = delete;
        Belegt& operator=(const Belegt&) = delete;
        bool& b_;
    } belegt(imAustausch_);
    const std::string& text = e.befehl.text;
    try {
        PufferLeeren(port_);
        if (BefehlSenden(port_, text)) {
            if (const auto k = kunden_.find(e.kunde); k != kunden_.end()) {
                const unsigned vorher = k->second.offen;
                k->second.offen = nachBefehl(vorher, text);
                if (k->second.offen & ~vorher) {
                    k->second.bewegtSeit = port_.now();
                }
            }
            if (istZielbefehl(text)) {
                ZielVonKundeGesetzt();
                if (zielHalter_ != e.kunde) {
                    // From its first target command on: more of them do not hold others longer.
                    zielHalter_ = e.kunde;
                    zielBis_ = port_.now() + kZielFrist;
                }
            } else if (gotoOderSync(text) && zielHalter_ == e.kunde) {
                zielHalter_.reset();
            }
            KundenbefehlVormerken(text);
            const std::string antwort =
                AntwortNachFormLesen(port_, e.befehl.form, [&](std::string_view teil) {
                    if (kunden_.contains(e.kunde)) {
                        liefern(e.kunde, teil);
                    }
                });
            if (!antwortVollstaendig(e.befehl.form, antwort)) {
                // Its rest may still come: not as the reply to the panel's next command.
                const std::size_t spaet = NachlaufVerwerfen(port_);
                melden("Teilen: Antwort auf " + text::escapeBytes(text) + " unvollständig (" +
                       text::escapeBytes(antwort) + "), " + std::to_string(spaet) +
                       " späte Bytes verworfen");
            }
        } else {
            melden("Teilen: " + text::escapeBytes(text) + " ging nicht hinaus");
        }
    } catch (const std::exception& fehler) {
        // The port's fault is the panel's to report: its next tick meets it too.
        melden("Teilen: " + text::escapeBytes(text) + ": " + text::toUtf8(fehler.what()));
    }
    if (const auto k = kunden_.find(e.kunde); k != kunden_.end()) {
        k->second.ausgabe = port_.now();
    }
    if (!dringend_.empty() && leitungOffen()) {
        imAustausch_ = false;
        halteSenden(std::exchange(dringend_, {}));
    }
    return e.kunde;
}

} // namespace vantiro
