/*
 * Connects Stellarium clients with the hub that shares the telescope link. Outwards, each new
 * state from the hub is turned into one J2000 position message and sent to the clients; inwards,
 * received bytes are decoded into gotos, converted to coordinates of date and handed to the hub as
 * wishes. The hub gives out the client numbers, and kunden_ keeps a decoder for each of them, so a
 * client has to be entered with kundeNeu before its bytes are accepted. Conversion in both
 * directions uses the time from uhr_.
 */
#include "control/StellariumTuer.h"

#include "app/Zahltexte.h"
#include "astro/PNULIB.h"
#include "astro/TIMLIB.h"
#include "control/Antworttexte.h"
#include "control/Drehkreuz.h"
#include "text/Cp1252.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vantiro {
namespace {

// Microseconds since the Unix epoch, the unit the position message and the precession both expect.
std::int64_t systemzeit() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// "18h 36' 56\" +38° 47' 01\"" (UTF-8) for the log.
std::string ort(long double rektStunden, long double deklGrad) {
    return text::toUtf8(rektText(rektStunden)) + " " + text::toUtf8(deklText(deklGrad));
}

} // namespace

// An empty clock falls back to the system time; passing one lets a caller fix the time.
StellariumTuer::StellariumTuer(Drehkreuz& kreuz, Senden senden, Uhr uhr)
    : kreuz_(kreuz), senden_(std::move(senden)), uhr_(uhr ? std::move(uhr) : Uhr(systemzeit)) {
    beobachter_ = kreuz_.beobachten([this](const Lage& lage) { neueLage(lage); });
}

StellariumTuer::~StellariumTuer() {
    // The observer goes first, because its callback holds a pointer to this object and must not be
    // called while the clients are being removed.
    kreuz_.nichtMehrBeobachten(beobachter_);
    while (!kunden_.empty()) {
        kundeWeg(kunden_.begin()->first, "Panel beendet");
    }
}

// The telescope speaks in coordinates of date and Stellarium in J2000, so the same moment serves
// for the conversion and as the time in the message. If either text cannot be read there is no
// message at all, not half a position.
std::optional<std::string> StellariumTuer::positionAus(const Lage& lage,
                                                       std::int64_t mikrosekunden) {
    const auto rekt = rektStundenAusAntwort(lage.rekt);
    const auto dekl = deklGradAusAntwort(lage.dekl);
    if (!rekt || !dekl) {
        return std::nullopt;
    }
    const astro::RektDekl j2000 = astro::DATUMZUJ2000(
        {rekt->wert, dekl->wert}, astro::JahrhunderteAusUnixMikrosekunden(mikrosekunden));
    return stellarium::positionNachricht(mikrosekunden, j2000.Rekt, j2000.Dekl);
}

int StellariumTuer::kundeNeu(const std::string& peer) {
    const int kunde = kreuz_.kundeNeu("Stellarium " + peer);
    // The access alone creates the entry, with an empty decoder for this client.
    kunden_[kunde];
    return kunde;
}

// Gives a new client a position without waiting for the next tick; with the tick count still at 0
// nothing is sent.
void StellariumTuer::begruessen(int kunde) {
    if (kunden_.contains(kunde) && kreuz_.lage().takt != 0) {
        if (const auto p = positionAus(kreuz_.lage(), uhr_())) {
            senden_(kunde, *p);
        }
    }
}

// A message may arrive in pieces, so the client's own decoder keeps the state between calls. False
// comes with a reason in grund, for an unknown client or a bad message. The iterator is used again
// after the gotos, so nothing called from gehe may remove this client.
bool StellariumTuer::empfangen(int kunde, std::string_view bytes, std::string& grund) {
    const auto it = kunden_.find(kunde);
    if (it == kunden_.end()) {
        grund = "unbekannt";
        return false;
    }
    kreuz_.gehoert(kunde);
    std::vector<stellarium::Gehe> gotos;
    const bool gut = it->second.aufnehmen(bytes, gotos);
    // The gotos before a bad message were Stellarium's: they go.
    for (const auto& g : gotos) {
        gehe(kunde, g);
    }
    if (!gut) {
        grund = it->second.grund();
    }
    return gut;
}

void StellariumTuer::kundeWeg(int kunde, std::string_view warum) {
    // Only a client still entered is reported to the hub, so a second call for the same number
    // does nothing.
    if (kunden_.erase(kunde) > 0) {
        kreuz_.kundeWeg(kunde, warum);
    }
}

// Three free places are required before anything is queued, so with a limit of N the goto is
// refused once N - 2 wishes wait.
void StellariumTuer::gehe(int kunde, const stellarium::Gehe& g) {
    const std::string wer = kreuz_.nameVon(kunde);
    // Target and goto go together or not at all.
    if (kreuz_.wartend(kunde) + 3 > Drehkreuz::kWartendJeKunde) {
        kreuz_.melden(wer + ": Goto verworfen: zu viele Wünsche warten");
        return;
    }
    const long double T = astro::JahrhunderteAusUnixMikrosekunden(uhr_());
    astro::RektDekl datum = astro::J2000ZUDATUM({g.rektStunden, g.deklGrad}, T);
    // To the nearest second of the telescope's form: its commands would cut the fraction off.
    datum.Rekt = std::nearbyint(datum.Rekt * 3600) / 3600;
    // For example 18.61565 hours is 67016.34 seconds, which rounds to 67016, or 18 h 36 min 56 s.
    datum.Dekl = std::nearbyint(datum.Dekl * 3600) / 3600;
    kreuz_.melden(wer + ": Goto nach " + ort(g.rektStunden, g.deklGrad) + " (J2000), " +
                  ort(datum.Rekt, datum.Dekl) + " des Datums");
    Kundenwunsch los = Kundenwunsch::gotoZiel();
    // The name is captured by value because the callback outlives this function. An empty reply,
    // or one starting with "0", adds nothing to the log; "1Text#" is reported as code 1 with
    // "Text".
    los.fertig = [this, wer](const std::string& antwort, bool, bool gesendet) {
        if (!gesendet) {
            kreuz_.melden(wer + ": Goto nicht gesendet");
        } else if (!antwort.empty() && antwort[0] != '0') {
            // "1" below the horizon, "2" beyond the limits, each with the telescope's text.
            std::string text = text::toUtf8(antwort.substr(1));
            if (!text.empty() && text.back() == '#') {
                text.pop_back();
            }
            kreuz_.melden(wer + ": Goto abgelehnt (" + antwort.substr(0, 1) + "): " + text);
        }
    };
    // The target has to be queued before the goto, which moves to whatever target the telescope
    // holds at that time.
    kreuz_.zielWuenschen(kunde, datum.Rekt, datum.Dekl);
    kreuz_.wuenschen(kunde, std::move(los));
}

void StellariumTuer::neueLage(const Lage& lage) {
    if (kunden_.empty()) {
        return;
    }
    const auto p = positionAus(lage, uhr_());
    if (!p) {
        // Reported once per run of unreadable positions; the next readable one clears the mark, so
        // a later failure is reported again.
        if (!ohnePositionGemeldet_) {
            ohnePositionGemeldet_ = true;
            kreuz_.melden("Stellarium: keine Position im Takt (" + text::toUtf8(lage.rekt) + " " +
                          text::toUtf8(lage.dekl) + ")");
        }
        return;
    }
    ohnePositionGemeldet_ = false;
    // A copy: a client's socket may close it while it is sent.
    std::vector<int> an;
    for (const auto& [kunde, eingang] : kunden_) {
        an.push_back(kunde);
    }
    for (int kunde : an) {
        // Checked again for each number, since sending to one client may already have removed
        // another from the map.
        if (kunden_.contains(kunde)) {
            senden_(kunde, *p);
        }
    }
}

} // namespace vantiro
