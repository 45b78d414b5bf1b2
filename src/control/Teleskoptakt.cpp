#include "control/Teleskoptakt.h"

#include "app/Objektposition.h"
#include "app/VANTIRODEF.h"
#include "app/Zahltexte.h"
#include "control/Antworttexte.h"
#include "control/Austauschen.h"
#include "control/Drehkreuz.h"
#include "control/FindParameter.h"
#include "control/GotoSync.h"
#include "control/Nachlesen.h"
#include "control/Objektinfo.h"
#include "control/Systemtakt.h"
#include "control/Verbindung.h"
#include "link/Kommunikation.h"
#include "panel/Formen.h"
#include "panel/KometUnit.h"
#include "panel/MainUnit.h"
#include "panel/TeleskopZeitUnit.h"
#include "panel/UpdateInfoUnit.h"
#include "text/Cp1252.h"
#include "text/Zeichen.h"
#include "toolkit/Platform.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace vantiro {
namespace {

using text::zeichen;

bool offen(Auftrag a) {
    return V().TeleskopAuftraege.enthaelt(a);
}

void erledigt(Auftrag a) {
    V().TeleskopAuftraege.loeschen(a);
}

// One status query: the command, its reply, the field's text from the reply.
bool abfragen(TLX200Form& p, const char* befehl, tk::Label& feld,
              std::string (*anzeige)(const std::string&), std::string Lage::*lagefeld) {
    const std::optional<std::string> antwort = austauschen(p.ComPort2, befehl);
    if (!antwort) {
        return false;
    }
    feld.setText(anzeige(*antwort));
    p.Kreuz.gelesen(lagefeld, *antwort);
    return true;
}

std::string cngcBefehl(long long nummer) {
    return "#:LC " + vierStellig(nummer) + "#";
}

// The target position, each command answered by one character that is read and not examined;
// with `anzeigen` the object group shows each part once it is sent.
bool zielSenden(TLX200Form& p, long double rekt, long double dekl, bool anzeigen) {
    if (!austauschen(p.ComPort2, rektBefehl(rekt))) {
        return false;
    }
    if (anzeigen) {
        p.ORektLabel.setText(rektText(rekt));
    }
    if (!austauschen(p.ComPort2, deklBefehl(dekl))) {
        return false;
    }
    if (anzeigen) {
        p.ODeklLabel.setText(deklText(dekl));
    }
    return true;
}

// The object group of a body whose position the program computed.
void koerperZeigen(TLX200Form& p, const std::string& name, const std::string& helligkeit) {
    p.ObjektNameLabel.setText(name);
    p.TypLabel.setText("");
    p.HelligkeitsLabel.setText(helligkeit);
    p.RatingLabel.setText("");
    p.BemerkungLabel.setText("");
    p.GroesseLabel.setText("");
}

// A catalogue selection: the command (no reply), then the object information.
bool waehlen(TLX200Form& p, Auftrag a, const std::string& befehl) {
    if (!offen(a)) {
        return true;
    }
    if (!austauschen(p.ComPort2, befehl)) {
        return false;
    }
    erledigt(a);
    return ObjektinfoLesen(p);
}

// One decimal, right-aligned in at least four characters (8.5 gives " 8.5").
std::string kometHelligkeitText(long double m) {
    return eineNachkommastelle(m, 4);
}

// The tracking period in milliseconds, cut to the longest interval a timer holds (49.7 days).
tk::Timer::Interval kometIntervall(std::uint32_t minuten) {
    using Intervall = tk::Timer::Interval;
    const std::uint64_t ms = std::uint64_t{minuten} * 60000U;
    return static_cast<Intervall>(
        std::min<std::uint64_t>(ms, std::numeric_limits<Intervall>::max()));
}

bool planetWaehlen(TLX200Form& p) {
    return waehlen(p, Auftrag::PlanetWaehlen, "#:LS090" + std::to_string(V().PlanetNummer) + "#");
}

bool sternWaehlen(TLX200Form& p) {
    return waehlen(p, Auftrag::SternWaehlen, "#:LS " + dreiStellig(V().SternNummer) + "#");
}

// The comet: its position computed, shown and sent, the goto, and the tracking re-armed.
bool kometAnfahren(TLX200Form& p) {
    VantiroDef& v = V();
    if (!offen(Auftrag::KometAnfahren)) {
        return true;
    }
    const TBahnelement* satz = v.bahnelement(v.KometIndex);
    if (satz == nullptr || !ObjektpositionBerechnen()) {
        // No target to send: nothing goes out and the tracking timer stays as it was.
        erledigt(Auftrag::KometAnfahren);
        tk::showErrorBox(text::cp("Keine gültige Kometenposition"));
        return true;
    }
    koerperZeigen(p, zeichen(decodeBahnelement(*satz).Name, 1, 20),
                  kometHelligkeitText(v.KometHelligkeit));
    if (!zielSenden(p, v.KometRekt, v.KometDekl, true)) {
        return false;
    }
    erledigt(Auftrag::KometAnfahren);
    if (!GotoButtonClick(p)) {
        return false;
    }
    if (!p.KometTimer.enabled() && F().KometForm->GuideCheckBox.checked()) {
        p.Kometennachfuehrungstoppen1.setEnabled(true);
        p.KometTimer.setInterval(kometIntervall(v.KometPeriodeMinuten));
        p.KometTimer.setEnabled(true);
        p.BemerkungLabel.setText(text::cp("Kometennachführung"));
        p.BemerkungLabel.setColor(tk::kRed);
    }
    return true;
}

// The Sun and the Moon. No goto: the user presses "GoTo" (which warns before the Sun).
bool koerperAnfahren(TLX200Form& p, Auftrag a, const char* name, const char* helligkeit,
                     long double rekt, long double dekl) {
    if (!offen(a)) {
        return true;
    }
    if (!austauschen(p.ComPort2, cngcBefehl(0))) {
        return false;
    }
    koerperZeigen(p, name, helligkeit);
    if (!zielSenden(p, rekt, dekl, true)) {
        return false;
    }
    erledigt(a);
    return true;
}

bool sonneAnfahren(TLX200Form& p) {
    return koerperAnfahren(p, Auftrag::SonneAnfahren, "SONNE", "-26", V().SonneRekt, V().SonneDekl);
}

bool mondAnfahren(TLX200Form& p) {
    return koerperAnfahren(p, Auftrag::MondAnfahren, "MOND", "", V().MondRekt, V().MondDekl);
}

// Typed coordinates, then their goto; the object group is left as it is.
bool koordinatenAnfahren(TLX200Form& p) {
    if (!offen(Auftrag::KoordinatenAnfahren)) {
        return true;
    }
    if (!austauschen(p.ComPort2, cngcBefehl(0)) ||
        !zielSenden(p, V().KoordRekt, V().KoordDekl, false)) {
        return false;
    }
    erledigt(Auftrag::KoordinatenAnfahren);
    return GotoButtonClick(p);
}

bool messierWaehlen(TLX200Form& p) {
    return waehlen(p, Auftrag::MessierWaehlen, "#:LM " + dreiStellig(V().MessierNummer) + "#");
}

bool cngcWaehlen(TLX200Form& p) {
    return waehlen(p, Auftrag::CngcWaehlen, cngcBefehl(V().CngcNummer));
}

// The site change, then the new site read back.
bool standortWechseln(TLX200Form& p) {
    if (!offen(Auftrag::StandortWechseln)) {
        return true;
    }
    PufferLeeren(p.ComPort2);
    const int ort = std::clamp<int>(V().OrtNummer, 1, 4);
    if (!austauschen(p.ComPort2, "#:W" + std::to_string(ort) + "#")) {
        return false;
    }
    erledigt(Auftrag::StandortWechseln);
    return StandortLesen(p);
}

// The zone command's suffix from the zone text shown (UT, MEZ, MESZ or "UT sHH").
std::string zonenSuffix(const std::string& zone) {
    if (zone == "UT") {
        return "+00#";
    }
    if (zone == "MEZ") {
        return "-01#";
    }
    if (zone == "MESZ") {
        return "-02#";
    }
    return imBefehl(zeichen(zone, 4, 6)) + "#";
}

// The zone command's suffix from the PC's zone label. The label counts hours east of UT, the
// telescope the hours to add to local time for UT: zone z goes out as -z ("UT + 3" as -03).
std::string pcZonenSuffix(const std::string& zone) {
    const std::optional<long long> stunden = systemZoneStunden(zone);
    if (!stunden) {
        return zonenSuffix(zone);
    }
    const long long versatz = -*stunden;
    // Built piece by piece: GCC 12 at -O3 misreads "x" + std::string as an overlapping copy.
    std::string suffix(1, versatz < 0 ? '-' : '+');
    suffix += zweiStellig(versatz < 0 ? -versatz : versatz);
    suffix += '#';
    return suffix;
}

// The telescope's time, zone and date, then the wait while it recomputes its planet data.
bool datumZeitSetzen(TLX200Form& p) {
    if (!offen(Auftrag::DatumZeitSetzen)) {
        return true;
    }
    const TDatumUhrzeitForm& d = *F().DatumUhrzeitForm;
    SerialPort& port = p.ComPort2;
    PufferLeeren(port);

    // The fields as they are now: the zone is never checked, the others may have been edited
    // after "OK"; none can end its command early.
    const bool systemzeit = d.UhrzeitCheckBox.checked();
    const std::string zeit = systemzeit ? p.SZeitLabel.text()
                                        : d.StundenEdit.text() + ":" + d.MinutenEdit.text() + ":" +
                                              d.SekundenEdit.text();
    const std::string zeitBefehl = "#:SL " + imBefehl(zeit) + "#";
    if (!gesendet(port, zeitBefehl)) {
        return false;
    }
    const std::string zoneBefehl = "#:SG " + (systemzeit ? pcZonenSuffix(p.SZoneLabel.text())
                                                         : zonenSuffix(d.ZoneEdit.text()));
    if (!gesendet(port, zoneBefehl)) {
        return false;
    }
    const std::string& sd = p.SDatumLabel.text(); // DD.MM.YYYY (Wt)
    const std::string datum =
        d.DatumCheckBox.checked()
            ? zeichen(sd, 4, 5) + "/" + zeichen(sd, 1, 2) + "/" + zeichen(sd, 9, 10)
            : d.MonatEdit.text() + "/" + d.TagEdit.text() + "/" + zeichen(d.JahrEdit.text(), 3, 4);
    const std::string datumBefehl = "#:SC " + imBefehl(datum) + "#";
    if (!gesendet(port, datumBefehl)) {
        return false;
    }

    // The replies in the order of the commands, each by its shape: a character each, the date's
    // followed by the texts of the recomputation, whose second one marks its end. None is shown.
    tk::Form& hinweis = *F().UpdateInfoForm;
    struct Verbergen {
        tk::Form& form;
        ~Verbergen() { form.hide(); }
    } verbergen{hinweis};
    hinweis.showNow(); // painted before the thread waits for the telescope
    std::string antwort;
    for (const std::string* befehl : {&zeitBefehl, &zoneBefehl, &datumBefehl}) {
        antwort = AntwortNachFormLesen(port, antwortformVon(*befehl).value_or(Antwortform::Text));
    }
    // The panel's last reply: the text that ends the recomputation, empty when it did not come.
    const std::size_t ersterText = antwort.find('#');
    V().Antwort =
        antwortVollstaendig(Antwortform::Datum, antwort) && ersterText != std::string::npos
            ? antwort.substr(ersterText + 1)
            : std::string{};
    erledigt(Auftrag::DatumZeitSetzen);
    return true;
}

// The find limits sent, read back, the search started. The request is done once the limits were
// sent, whether or not every write succeeded.
bool findParameterSetzen(TLX200Form& p) {
    if (!offen(Auftrag::FindParameterSetzen)) {
        return true;
    }
    const bool gesendetAlle = FindParameterSenden(p);
    erledigt(Auftrag::FindParameterSetzen);
    return gesendetAlle && FindParameterLesen(p) && austauschen(p.ComPort2, "#:LF#") &&
           ObjektinfoLesen(p);
}

// The goto the Sun warning confirmed; it clears its request itself.
bool gotoAusfuehren(TLX200Form& p) {
    return !offen(Auftrag::GotoAusfuehren) || GotoButtonClick(p);
}

} // namespace

bool Statusabfrage(TLX200Form& p) {
    PufferLeeren(p.ComPort2);
    const bool gelesen = abfragen(p, "#:GT#", p.TrackingLabel, frequenzAnzeige, &Lage::frequenz) &&
                         abfragen(p, "#:GR#", p.RektLabel, rektAnzeige, &Lage::rekt) &&
                         abfragen(p, "#:GD#", p.DeklLabel, winkelAnzeige, &Lage::dekl) &&
                         abfragen(p, "#:GZ#", p.AzimutLabel, winkelAnzeige, &Lage::azimut) &&
                         abfragen(p, "#:GA#", p.HoeheLabel, winkelAnzeige, &Lage::hoehe) &&
                         abfragen(p, "#:GC#", p.DatumLabel, teleskopDatumAnzeige, &Lage::datum) &&
                         abfragen(p, "#:GL#", p.ZeitLabel, uhrzeitAnzeige, &Lage::zeit) &&
                         abfragen(p, "#:GS#", p.SternzeitLabel, uhrzeitAnzeige, &Lage::sternzeit);
    if (!gelesen) {
        return false;
    }
    // Only while a goto runs and a door of the shared link wants to know when it ends.
    if (p.Kreuz.bahnAbfragen()) {
        const std::optional<std::string> bahn = austauschen(p.ComPort2, "#:D#");
        if (!bahn) {
            return false;
        }
        p.Kreuz.bahnGelesen(*bahn);
    }
    p.Kreuz.taktGelesen();
    return true;
}

bool AuftraegeAusfuehren(TLX200Form& p) {
    return planetWaehlen(p) && sternWaehlen(p) && kometAnfahren(p) && sonneAnfahren(p) &&
           mondAnfahren(p) && koordinatenAnfahren(p) && messierWaehlen(p) && cngcWaehlen(p) &&
           standortWechseln(p) && datumZeitSetzen(p) && findParameterSetzen(p) && gotoAusfuehren(p);
}

void TeleskopTimerTimer(TLX200Form& p) {
    if (!V().TeleskopVerbunden) {
        return;
    }
    LaufBeginnen(p.ComPort2);
    p.Kreuz.taktBegonnen();
    SerialPort& port = p.ComPort2;
    try {
        // What a client of the shared link changed is read again before the requests use it.
        if (Statusabfrage(p) && KundenaenderungenNachlesen(p)) {
            AuftraegeAusfuehren(p);
        }
    } catch (const PortError&) {
        if (port.gone()) {
            VerbindungSchliessen(p); // before its box, so that no tick runs under it
        }
        if (tk::openErrorBoxes() > 0) {
            return; // reported already by the box still open
        }
        throw;
    }
    if (port.gone()) {
        VerbindungSchliessen(p); // a port that failed its writes quietly
    }
}

} // namespace vantiro
