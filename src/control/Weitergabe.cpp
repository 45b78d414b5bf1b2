#include "control/Weitergabe.h"

#include "app/VANTIRODEF.h"
#include "control/Leitungsbelegung.h"
#include "link/Antwortformen.h"
#include "link/Kommunikation.h"
#include "text/Cp1252.h"
#include "text/Protokollzeile.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace vantiro {
namespace {

// ":U#" toggles the telescope's coordinate precision, and the panel cuts every position reply by
// its high-precision columns. It has no reply, so holding it back keeps the client in step; the
// client sees the precision in its next ":GR#" reply, as the protocol has it.
bool zurueckhalten(const Kundenbefehl& b) {
    return b.text == ":U#";
}

} // namespace

Weitergabe::Weitergabe(SerialPort& port, Melden melden) : port_(port), melden_(std::move(melden)) {}

bool Weitergabe::leitungOffen() const {
    return V().TeleskopVerbunden && port_.isOpen() && !port_.gone();
}

bool Weitergabe::leitungFrei() const {
    return leitungOffen() && !leitungBelegt() && !imAustausch_;
}

void Weitergabe::kundeNeu(int kunde) {
    zerleger_[kunde] = Befehlszerleger{};
    wartend_[kunde] = 0;
}

void Weitergabe::kundeWeg(int kunde) {
    zerleger_.erase(kunde);
    wartend_.erase(kunde);
    std::erase_if(schlange_, [kunde](const Eintrag& e) { return e.kunde == kunde; });
}

std::size_t Weitergabe::wartend(int kunde) const {
    const auto it = wartend_.find(kunde);
    return it == wartend_.end() ? 0 : it->second;
}

bool Weitergabe::empfangen(int kunde, std::string_view bytes, std::string& grund) {
    const auto z = zerleger_.find(kunde);
    if (z == zerleger_.end()) {
        grund = "unbekannter Kunde";
        return false;
    }
    std::vector<Kundenbefehl> befehle;
    if (!z->second.aufnehmen(bytes, befehle)) {
        grund = z->second.grund();
        return false;
    }
    std::erase_if(befehle, zurueckhalten);
    std::size_t& zahl = wartend_[kunde];
    if (zahl + befehle.size() > kWartendJeKunde) {
        grund = "sendet schneller, als es liest (mehr als " + std::to_string(kWartendJeKunde) +
                " Befehle warten)";
        return false;
    }
    zahl += befehle.size();
    for (Kundenbefehl& b : befehle) {
        schlange_.push_back({kunde, std::move(b)});
    }
    return true;
}

std::optional<int> Weitergabe::ausfuehren(const Liefern& liefern) {
    if (schlange_.empty() || !leitungFrei()) {
        return std::nullopt;
    }
    Eintrag e = std::move(schlange_.front());
    schlange_.pop_front();
    --wartend_[e.kunde];

    struct Belegt {
        explicit Belegt(bool& b) : b_(b) { b_ = true; }
        ~Belegt() { b_ = false; }
        Belegt(const Belegt&) = delete;
        Belegt& operator=(const Belegt&) = delete;
        bool& b_;
    } belegt(imAustausch_);
    try {
        PufferLeeren(port_);
        if (BefehlSenden(port_, e.befehl.text)) {
            const std::string antwort = AntwortNachFormLesen(
                port_, e.befehl.form, [&](std::string_view teil) { liefern(e.kunde, teil); });
            if (!antwortVollstaendig(e.befehl.form, antwort)) {
                // Its rest may still come: not as the reply to the panel's next command.
                const std::size_t spaet = NachlaufVerwerfen(port_);
                if (melden_) {
                    melden_("Teilen: Antwort auf " + text::escapeBytes(e.befehl.text) +
                            " unvollständig (" + text::escapeBytes(antwort) + "), " +
                            std::to_string(spaet) + " späte Bytes verworfen");
                }
            }
        } else if (melden_) {
            melden_("Teilen: " + text::escapeBytes(e.befehl.text) + " ging nicht hinaus");
        }
    } catch (const std::exception& fehler) {
        // The port's fault is the panel's to report: its next tick meets it too.
        if (melden_) {
            melden_("Teilen: " + text::escapeBytes(e.befehl.text) + ": " +
                    text::toUtf8(fehler.what()));
        }
    }
    return e.kunde;
}

} // namespace vantiro
