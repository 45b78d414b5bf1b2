/*
 * Turns the bytes of each client into wishes for the hub and routes the replies back by client
 * number. Incoming bytes pass through the client's own splitter, unknown and held-back commands
 * are dropped, and the rest is queued only if the whole batch fits. The hub later calls the two
 * callbacks of each wish, which deliver the reply and note its time. The periodic check reads
 * those times to name the clients to cut off; removing them is left to the caller.
 */
#include "control/Weitergabe.h"

#include "text/Protokollzeile.h"

#include <algorithm>

namespace vantiro {
namespace {

// ":U#" toggles the telescope's coordinate precision, and the panel cuts every position reply by
// its high-precision columns. It has no reply, so holding it back keeps the client in step; the
// client sees the precision in its next ":GR#" reply, as the protocol has it.
bool zurueckhalten(const Kundenbefehl& b) {
    return b.text == ":U#";
}

} // namespace

Weitergabe::Weitergabe(Drehkreuz& kreuz, Liefern liefern)
    : kreuz_(kreuz), liefern_(std::move(liefern)) {}

Weitergabe::~Weitergabe() {
    for (const auto& [kunde, k] : kunden_) {
        kreuz_.kundeWeg(kunde, "verliert seine Tür");
    }
}

int Weitergabe::kundeNeu(std::string name) {
    const int kunde = kreuz_.kundeNeu(std::move(name));
    Kunde k;
    // Both times start at now; left at the clock's zero, they could make a new client look idle at
    // the first check.
    k.eingabe = k.ausgabe = kreuz_.jetzt();
    kunden_[kunde] = std::move(k);
    return kunde;
}

void Weitergabe::kundeWeg(int kunde, std::string_view warum) {
    kunden_.erase(kunde);
    kreuz_.kundeWeg(kunde, warum);
}

bool Weitergabe::empfangen(int kunde, std::string_view bytes, std::string& grund) {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end()) {
        grund = "unbekannter Kunde";
        return false;
    }
    Kunde& k = it->second;
    const auto jetzt = kreuz_.jetzt();
    k.eingabe = jetzt;
    kreuz_.gehoert(kunde);
    const bool warImBefehl = k.zerleger.imBefehl();
    std::vector<Kundenbefehl> befehle;
    if (!k.zerleger.aufnehmen(bytes, befehle)) {
        grund = k.zerleger.grund();
        return false;
    }
    // The clock starts only for a newly begun command: ":G" at 0 s and "R" at 9 s keep the start
    // at 0 s, while "R#:S" ends one command and restarts the clock for the next. Sending single
    // bytes therefore doesn't extend the limit.
    if (k.zerleger.imBefehl() && (!warImBefehl || !befehle.empty())) {
        k.halbSeit = jetzt;
    }
    std::erase_if(befehle, [&](const Kundenbefehl& b) {
        if (!b.bekannt) {
            // A classic LX200 passes over what it does not know, and so does the relay.
            kreuz_.melden("Teilen: " + kreuz_.nameVon(kunde) + ": unbekannter Befehl " +
                          text::escapeBytes(b.text) + " übergangen");
        }
        return !b.bekannt || zurueckhalten(b);
    });
    // Checked before anything is queued, so a batch is taken whole or not at all; reaching the
    // limit exactly is still allowed.
    if (kreuz_.wartend(kunde) + befehle.size() > Drehkreuz::kWartendJeKunde) {
        grund = "sendet schneller, als es liest (mehr als " +
                std::to_string(Drehkreuz::kWartendJeKunde) + " Befehle warten)";
        return false;
    }
    for (Kundenbefehl& b : befehle) {
        Kundenwunsch w = Kundenwunsch::ausBefehl(std::move(b.text), b.form);
        w.teil = [this, kunde](std::string_view teil) {
            if (liefern_) {
                liefern_(kunde, teil);
            }
        };
        w.fertig = [this, kunde](const std::string&, bool, bool) {
            // Looked up again by number, because the client may have been removed while its wish
            // was waiting.
            if (const auto k = kunden_.find(kunde); k != kunden_.end()) {
                k->second.ausgabe = kreuz_.jetzt();
            }
        };
        kreuz_.wuenschen(kunde, std::move(w));
    }
    return true;
}

std::vector<std::pair<int, std::string>> Weitergabe::pruefen() {
    const auto jetzt = kreuz_.jetzt();
    std::vector<std::pair<int, std::string>> trennen;
    for (auto& [kunde, k] : kunden_) {
        if (k.zerleger.imBefehl() && jetzt - k.halbSeit >= kHalberBefehl) {
            trennen.emplace_back(kunde, "Befehl seit " +
                                            std::to_string(kHalberBefehl.count() / 1000) +
                                            " s unvollständig");
        } else if (kreuz_.wartend(kunde) == 0 &&
                   jetzt - std::max(k.eingabe, k.ausgabe) >= kLeerlauf) {
            // The later of input and reply counts: bytes at 0 s and a reply ending at 50 s give a
            // cut at 110 s.
            trennen.emplace_back(kunde, "seit " + std::to_string(kLeerlauf.count() / 60000) +
                                            " min nichts gesendet");
        }
    }
    return trennen;
}

} // namespace vantiro
