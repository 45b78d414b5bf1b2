/*
 * Builds the door in order of need: identity, listening server, device, then discovery. Requests
 * reach the device through `this`, so the object must stay where it was built. An address that
 * cannot be had ends construction with an exception, while trouble with the UniqueID or the
 * discovery is only reported.
 */
#include "qt/AlpacaTuer.h"

#include "app/AlpacaKennung.h"
#include "control/Drehkreuz.h"
#include "qt/Colors.h"
#include "text/Cp1252.h"

#include <cstdio>
#include <stdexcept>

namespace vantiro::qt {

AlpacaTuer::AlpacaTuer(Drehkreuz& kreuz, const TcpAddress& adresse, const std::string& ordner,
                       std::string ort)
    : kreuz_(kreuz) {
    std::string fehler;
    einstellung_.uniqueId = alpacaKennung(ordner, fehler);
    if (!fehler.empty()) {
        const std::string zeile =
            "Alpaca: die UniqueID bleibt nur für diesen Lauf (" + text::toUtf8(fehler) + ")";
        std::fprintf(stderr, "vantiro: %s\n", zeile.c_str());
        kreuz_.melden(zeile);
    }
    einstellung_.ort = std::move(ort);
    server_ = std::make_unique<AlpacaServer>(
        adresse,
        [this](const AlpacaAnfrage& a, AlpacaGeraet::Antworten antworten) {
            // `geraet_` is still null when listening starts; handlers run from the event loop, so
            // none comes before the constructor has returned.
            geraet_->bearbeiten(a, std::move(antworten));
        },
        [this] {
            // Works on a copy, so the look is read afresh for each page and the stored settings
            // stay as they are.
            AlpacaEinstellung jetzt = einstellung_;
            jetzt.nacht = nightLook(); // as the panel shows now (F9 switches it)
            return alpacaSetupSeite(kreuz_, jetzt);
        },
        [this](std::string_view zeile) { kreuz_.melden(zeile); });
    if (!server_->listen(fehler)) {
        throw std::runtime_error(text::cp(fehler));
    }
    // Port 0 becomes a real number only by listening, so device and discovery are made after it.
    einstellung_.port = server_->port();
    geraet_ = std::make_unique<AlpacaGeraet>(kreuz_, einstellung_);
    TcpAddress http = adresse;
    http.port = server_->port();
    suche_ = std::make_unique<AlpacaDiscovery>(http);
    if (!suche_->start(fehler)) {
        const std::string zeile = fehler + "; das Gerät ist nur über seine Adresse zu finden";
        std::fprintf(stderr, "vantiro: %s\n", zeile.c_str());
        kreuz_.melden(zeile);
    }
    kreuz_.melden("Alpaca: Telescope 0 auf http://" + http.text() + "/ (Einrichtung: /setup)");
}

AlpacaTuer::~AlpacaTuer() {
    // Discovery ends first, so it points no client to a closed server.
    suche_.reset();
    server_.reset(); // before the device: no request reaches it after
    geraet_.reset();
}

void AlpacaTuer::pruefen() {
    geraet_->pruefen();
}

} // namespace vantiro::qt
