/*
 * Answers the HTTP requests of Alpaca programs for one telescope, number 0. bearbeiten answers the
 * setup page and the management paths on the spot; for a device member it parses the parameters,
 * then creates or refreshes the calling program's entry in `kunden`. Only then come the checks of
 * support and connection, and what passes them goes to Impl::tun with an Antwortweg that carries
 * the reply. Malformed requests get an HTTP status with plain text, refusals by the device an
 * Ergebnis with an error number. pruefen and the destructor sign clients off through
 * Impl::trennen.
 */
#include "control/AlpacaGeraet.h"

#include <algorithm>

#include "cli/Version.h"
#include "control/AlpacaZustand.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace vantiro {
namespace {

using namespace alpaca;

constexpr std::string_view kGeraetePfad = "/api/v1/telescope/";
constexpr const char* kTextArt = "text/plain; charset=utf-8";
constexpr const char* kHtmlArt = "text/html; charset=utf-8";

// Ignores ASCII case and lets parameters follow: "Application/X-WWW-Form-Urlencoded;
// charset=utf-8" passes, a longer word that merely begins the same way does not. The last line may
// index art[kForm.size()] because equal length is ruled out first.
bool istFormular(std::string_view art) {
    constexpr std::string_view kForm = "application/x-www-form-urlencoded";
    if (art.size() < kForm.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        char c = art[i];
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (c != kForm[i]) {
            return false;
        }
    }
    return art.size() == kForm.size() || art[kForm.size()] == ';' || art[kForm.size()] == ' ';
}

// A parameter's value in its form.
std::optional<Wert> wertLesen(Typ typ, const std::string& text) {
    Wert w;
    w.text = text;
    switch (typ) {
    case Typ::Zahl:
        if (const auto z = zahl(text)) {
            w.zahl = *z;
            return w;
        }
        return std::nullopt;
    case Typ::Ganz:
        if (const auto g = ganzeZahl(text)) {
            w.ganz = *g;
            return w;
        }
        return std::nullopt;
    case Typ::Wahr:
        if (const auto b = wahrheitswert(text)) {
            w.wahr = *b;
            return w;
        }
        return std::nullopt;
    case Typ::Zeit:
        if (const auto z = utcLesen(text)) {
            w.zeit = *z;
            return w;
        }
        return std::nullopt;
    case Typ::Text:
        return w;
    }
    return std::nullopt;
}

} // namespace

namespace alpaca {

// An Antwortweg dropped before it has answered still replies with an error, so the client does not
// wait for an answer that no longer comes.
Antwortweg::~Antwortweg() {
    if (antworten_) {
        senden(Ergebnis::fehlschlag(0x500, "Der Auftrag wurde verworfen (die Verbindung zum "
                                           "Teleskop wurde getrennt)"));
    }
}

void Antwortweg::senden(const Ergebnis& e) {
    if (!antworten_) {
        return;
    }
    if (e.fehler) {
        char nummer[16];
        std::snprintf(nummer, sizeof nummer, "0x%X", static_cast<unsigned>(e.fehler.nummer));
        kreuz_.melden("Alpaca: " + wer_ + ": Fehler " + nummer + ": " + e.fehler.text);
    }
    AlpacaAntwort a;
    a.body = antwortText(e, client_, server_);
    // The callback is taken out before it runs, so a second senden, even from within the callback,
    // and the destructor find it empty: one request gets one answer.
    std::exchange(antworten_, {})(std::move(a));
}

} // namespace alpaca

AlpacaGeraet::AlpacaGeraet(Drehkreuz& kreuz, AlpacaEinstellung einstellung)
    : impl_(std::make_unique<Impl>(Impl{kreuz, std::move(einstellung), 0, {}})) {
    // Slewing follows the goto's bar; the tick reads it only while a goto runs.
    kreuz.bahnVerfolgen(true);
}

AlpacaGeraet::~AlpacaGeraet() {
    for (auto& [id, k] : impl_->kunden) {
        impl_->trennen(k, "endet mit dem Programm");
    }
}

// Number 0 means the client is not registered at `kreuz`, so a second call only clears `achsen`
// again. The entry stays in `kunden`; callers that want it gone erase it afterwards. `warum`
// continues the sentence that begins with the client's name.
void AlpacaGeraet::Impl::trennen(Kunde& k, std::string_view warum) {
    if (k.nummer != 0) {
        kreuz.kundeWeg(k.nummer, warum);
        kreuz.melden("Alpaca: " + k.name + " " + std::string(warum));
    }
    k.nummer = 0;
    k.achsen = {};
}

std::string AlpacaGeraet::Impl::info(std::string_view pfad) const {
    const std::string version = cli::version();
    if (pfad == "name") {
        return "Vantiro LX200";
    }
    if (pfad == "description") {
        return "Klassisches Meade LX200 über das Vantiro-Bedienfeld";
    }
    if (pfad == "driverinfo") {
        return "Vantiro " + version +
               ": die Alpaca-Tür des Bedienfelds, ein klassisches LX200 über dessen Leitung";
    }
    // Any other name ends up here too, so callers must pass one of the names above or
    // driverversion.
    return version; // driverversion
}

void AlpacaGeraet::pruefen() {
    const auto jetzt = impl_->kreuz.jetzt();
    for (auto it = impl_->kunden.begin(); it != impl_->kunden.end();) {
        if (jetzt - it->second.gehoert >= kVergessenNach) {
            // Signing off needs the name and number in the entry, so it has to come before erase.
            impl_->trennen(it->second, "ist seit " + std::to_string(kVergessenNach.count()) +
                                           " min still und wird vergessen");
            it = impl_->kunden.erase(it);
        } else {
            ++it;
        }
    }
}

void AlpacaGeraet::bearbeiten(const AlpacaAnfrage& anfrage, Antworten antworten) {
    Impl& d = *impl_;
    const std::string wer = anfrage.peer + " " + anfrage.methode + " " + anfrage.pfad;
    // Moves `antworten` away, as json below does, so a path through this method may answer only
    // once and must then leave.
    const auto klartext = [&](int status, const std::string& grund) {
        d.kreuz.melden("Alpaca: " + wer + ": HTTP " + std::to_string(status) + ": " + grund);
        AlpacaAntwort a;
        a.status = status;
        a.contentType = kTextArt;
        a.body = grund;
        antworten(std::move(a));
    };
    const bool put = anfrage.methode == "PUT";
    if (!put && anfrage.methode != "GET") {
        klartext(405, "Nur GET und PUT");
        return;
    }
    if (put && !anfrage.contentType.empty() && !istFormular(anfrage.contentType)) {
        klartext(400, "Die Parameter eines PUT kommen als application/x-www-form-urlencoded");
        return;
    }
    // GET carries its parameters in the query, PUT in the body. The flag is false for PUT, where
    // the case of the names counts.
    const Parameterliste parameter(formLesen(put ? anfrage.body : anfrage.query), !put);
    const std::uint32_t clientTransaktion = kennung(parameter.wert("ClientTransactionID"));
    const std::uint32_t clientId = kennung(parameter.wert("ClientID"));
    // For answers that need no client entry: the temporary Antwortweg sends at once. Each such
    // answer takes the next server transaction number; plain text answers take none.
    const auto json = [&](const Ergebnis& e) {
        Antwortweg(std::move(antworten), clientTransaktion, ++d.serverTransaktion, wer, d.kreuz)
            .senden(e);
    };

    const std::string_view pfad = anfrage.pfad;
    if (pfad == "/setup" || pfad == "/setup/v1/telescope/0/setup") {
        if (put) {
            klartext(405, "Die Einrichtungsseite wird nur gelesen");
            return;
        }
        AlpacaAntwort a;
        a.contentType = kHtmlArt;
        a.body = alpacaSetupSeite(d.kreuz, d.einstellung);
        antworten(std::move(a));
        return;
    }
    if (pfad.starts_with("/management/")) {
        if (put) {
            klartext(405, "Die Verwaltung wird nur gelesen");
        } else if (pfad == "/management/apiversions") {
            json(Ergebnis::mit("[1]"));
        } else if (pfad == "/management/v1/description") {
            json(Ergebnis::mit(jsonObjekt({{"ServerName", jsonText("Vantiro")},
                                           {"Manufacturer", jsonText("Vantiro")},
                                           {"ManufacturerVersion", jsonText(cli::version())},
                                           {"Location", jsonText(d.einstellung.ort)}})));
        } else if (pfad == "/management/v1/configureddevices") {
            json(Ergebnis::mit(
                jsonListe({jsonObjekt({{"DeviceName", jsonText(d.info("name"))},
                                       {"DeviceType", jsonText("Telescope")},
                                       {"DeviceNumber", "0"},
                                       {"UniqueID", jsonText(d.einstellung.uniqueId)}})})));
        } else {
            klartext(404, "Unbekannte Verwaltungsanfrage: " + std::string(pfad));
        }
        return;
    }
    if (!pfad.starts_with(kGeraetePfad)) {
        klartext(404, "Unbekannter Pfad: " + std::string(pfad));
        return;
    }
    // For /api/v1/telescope/0/slewing `rest` is "0/slewing", `strich` is 1 and `name` becomes
    // "slewing". The device number is compared as text, so "00" is refused like any other device.
    const std::string_view rest = pfad.substr(kGeraetePfad.size());
    const std::size_t strich = rest.find('/');
    if (strich == std::string_view::npos || rest.substr(0, strich) != "0") {
        klartext(404, "Unbekanntes Gerät: nur das Teleskop 0 ist da");
        return;
    }
    const std::string_view name = rest.substr(strich + 1);
    const Mitglied* m = mitgliedFinden(name, put);
    if (m == nullptr) {
        if (mitgliedBekannt(name)) {
            klartext(405, std::string(name) + " nimmt kein " + anfrage.methode);
        } else {
            klartext(404, "Unbekanntes Mitglied: " + std::string(name));
        }
        return;
    }
    std::array<Wert, 2> werte;
    // An empty field name ends the list, and werte[i] belongs to felder[i]. All values are parsed
    // before `kunden` is touched, so a malformed request neither creates an entry nor keeps one
    // alive.
    for (std::size_t i = 0; i < m->felder.size() && !m->felder[i].name.empty(); ++i) {
        const Feld& f = m->felder[i];
        const std::optional<std::string> text = parameter.wert(f.name);
        if (!text) {
            klartext(400, parameter.andersGeschrieben(f.name)
                              ? "Parameter " + std::string(f.name) +
                                    " anders geschrieben: im PUT zählen Groß- und Kleinbuchstaben"
                              : "Parameter " + std::string(f.name) + " fehlt");
            return;
        }
        const std::optional<Wert> w = wertLesen(f.typ, *text);
        if (!w) {
            klartext(400, "Parameter " + std::string(f.name) + ": '" + *text +
                              "' ist kein gültiger Wert");
            return;
        }
        werte[i] = *w;
    }

    // Room is made before the new entry exists, so the newcomer cannot be the one evicted; a known
    // ClientID evicts nobody.
    if (!d.kunden.contains(clientId) && d.kunden.size() >= kHoechstKunden) {
        // Every ClientID seen is kept for a while: a stream of new ones must not fill the
        // memory. The one silent longest makes room.
        const auto alt =
            std::min_element(d.kunden.begin(), d.kunden.end(), [](const auto& x, const auto& y) {
                return x.second.gehoert < y.second.gehoert;
            });
        d.trennen(alt->second, "wird vergessen: schon " + std::to_string(kHoechstKunden) +
                                   " Alpaca-Programme bekannt");
        d.kunden.erase(alt);
    }
    Kunde& k = d.kunden[clientId];
    if (k.name.empty()) {
        k.id = clientId;
        k.name = "Alpaca-Programm " + std::to_string(clientId) + " (" + anfrage.peer + ")";
    }
    // Counts as a sign of life even if the request is refused below, so a program that keeps
    // asking without being connected is not forgotten by pruefen.
    k.gehoert = d.kreuz.jetzt();
    if (k.nummer != 0) {
        d.kreuz.gehoert(k.nummer);
    }

    // Shared, so that tun can keep the reply open beyond this call; the last owner to let go
    // triggers the destructor's answer if none was sent.
    auto weg = std::make_shared<Antwortweg>(std::move(antworten), clientTransaktion,
                                            ++d.serverTransaktion, wer, d.kreuz);
    // Refused before the connection is looked at: an unsupported member gives the same error
    // whether connected or not.
    if (m->tat == Tat::Nicht) {
        weg->senden(Ergebnis::fehlschlag(m->fehler, m->fehler == kAktionNichtImplementiert
                                                        ? "Das Bedienfeld kennt keine Aktionen"
                                                        : "Das kann ein klassisches LX200 nicht: " +
                                                              std::string(name)));
        return;
    }
    // The panel's line is checked before the client's own connection, so with both missing the
    // client hears about the line.
    if (m->teleskop && !d.kreuz.leitungOffen()) {
        weg->senden(Ergebnis::fehlschlag(kNichtVerbunden,
                                         "Das Bedienfeld ist nicht mit dem Teleskop verbunden"));
        return;
    }
    if (m->teleskop && !d.verbunden(k)) {
        weg->senden(Ergebnis::fehlschlag(kNichtVerbunden,
                                         "Nicht verbunden: zuerst Connected auf true setzen"));
        return;
    }
    // `fest` goes out as it stands and must already be valid JSON; the text from info below still
    // has to be quoted by jsonText.
    if (m->tat == Tat::Fest) {
        weg->senden(Ergebnis::mit(std::string(m->fest)));
        return;
    }
    if (m->tat == Tat::Info) {
        weg->senden(Ergebnis::mit(jsonText(d.info(name))));
        return;
    }
    // Reached only with a supported member, parsed values and, where the member needs the
    // telescope, an open line and a connected client.
    d.tun(*m, k, werte, weg);
}

} // namespace vantiro
