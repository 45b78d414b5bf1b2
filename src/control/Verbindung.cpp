/*
 * Brings the telescope link up and down and keeps menus, labels and timers in step with it. A
 * connect opens the chosen port, probes the telescope with one acknowledge byte, marks the link as
 * open, then reads precision, zone, site and find limits before it starts the telescope tick. The
 * automatic start and stop choose between connecting or disconnecting and a single configured
 * command. TeleskopVerbunden is the flag they go by, and the read functions need the port open
 * already.
 */
#include "control/Verbindung.h"

#include "app/VANTIRODEF.h"
#include "control/Antworttexte.h"
#include "control/Austauschen.h"
#include "control/Drehkreuz.h"
#include "control/FindParameter.h"
#include "link/Austausch.h"
#include "link/Kommunikation.h"
#include "link/Protokoll.h"
#include "panel/COMPortUnit.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "text/Zeichen.h"
#include "toolkit/Platform.h"

#include <algorithm>
#include <array>

namespace vantiro {
namespace {

// The connect with a port chosen and the system tick paused. Every way out
// before the link counts as open starts the system tick again before its box.
void aufbauen(TLX200Form& p, TComPortForm& portForm) {
    VantiroDef& v = V();
    SerialPort& port = p.ComPort2;
    const auto& ports = portForm.PortComboBox.items();
    // The caller has ruled out a negative itemIndex(), which the cast would otherwise turn into a
    // huge index.
    const std::string& name = ports[static_cast<std::size_t>(portForm.PortComboBox.itemIndex())];
    LaufBeginnen(port, true);
    p.Kreuz.verbindungBeginnt();
    protokoll::ereignis("Verbindungsaufbau: " + name);
    protokoll::kopf(name); // who and where, with the port's settings
    port.open(name);
    PufferLeeren(port);
    // No value means the byte could not be written; an empty string means it went out and nothing
    // came back. The two cases end in different boxes.
    const std::optional<std::string> modus = Austausch(port, "\x06");
    if (!modus) {
        p.SystemTimer.setEnabled(true);
        KommunikationsfehlerMelden();
        return;
    }
    v.Antwort = *modus;
    p.Kreuz.gelesen(&Lage::modus, *modus);
    if (modus->empty()) {
        p.SystemTimer.setEnabled(true);
        // Released before the box: a connect run underneath it must find the port free.
        port.close();
        tk::showErrorBox("Verbindungsaufbau gescheitert");
        return;
    }
    if (const auto anzeige = alignmentAnzeige(*modus)) {
        p.AlignmentLabel.setText(*anzeige);
    }
    p.Synchronisieren1.setEnabled(true);
    p.SonderFunktionen1.setEnabled(true);
    p.trennen1.setEnabled(true);
    p.DatumUhrzeitTeleskop1.setEnabled(true);
    p.aufbauen1.setEnabled(false);
    p.PortLabel.setText(portForm.PortComboBox.text());
    p.PortLabel.setColor(tk::kBlue);
    v.TeleskopVerbunden = true;
    // From here no system tick can start another connect (the link counts as open), so the clock
    // runs again, also under any box the remaining steps show.
    p.SystemTimer.setEnabled(true);

    const std::optional<std::string> rekt = austauschen(port, "#:GR#");
    if (!rekt) {
        return;
    }
    // The command toggles, so it goes out only when the reply shows low precision: "12:34.5#" has
    // a dot and is switched, "12:34:56#" has none and is left alone. Sent every time, it would
    // turn a telescope already in high precision back to low.
    if (rekt->find('.') != std::string::npos && !austauschen(port, "#:U#")) {
        return; // low precision (HH:MM.T#): "#:U#" switches to HH:MM:SS#
    }
    if (!austauschen(port, "#:W1#")) {
        return;
    }
    if (!ZeitzoneLesen(p) || !StandortLesen(p) || !FindParameterLesen(p)) {
        return;
    }
    p.Kreuz.verbunden(); // the connect has read it all
    p.TeleskopTimer.setEnabled(true);
    protokoll::ereignis("Verbindung steht");
}

} // namespace

void VerbindungAufbauen(TLX200Form& p) {
    TComPortForm& portForm = *F().ComPortForm;
    if (portForm.PortComboBox.itemIndex() < 0) {
        portForm.listeFuellenUndErstenWaehlen();
        portForm.show();
        V().VerbindenNachPortwahl = true;
        return;
    }
    // Without the pause, a tick firing during the first exchange could start a second connect on
    // the same port.
    p.SystemTimer.setEnabled(false);
    try {
        aufbauen(p, portForm);
    } catch (...) {
        p.SystemTimer.setEnabled(true); // before the dispatcher shows the port's error
        throw;
    }
    p.SystemTimer.setEnabled(true);
}

void VerbindungTrennen(TLX200Form& p) {
    // The test for a vanished device comes first, so its short circuit skips the write. With the
    // device present, a failed write returns here and leaves port, menus and flag as they were.
    if (!p.ComPort2.gone() && !austauschen(p.ComPort2, "#:U#")) {
        return;
    }
    VerbindungSchliessen(p);
}

void VerbindungSchliessen(TLX200Form& p) {
    // Stopped before the port closes, so that no tick polls a closed port.
    p.TeleskopTimer.setEnabled(false);
    p.ComPort2.close();
    p.aufbauen1.setEnabled(true);
    p.trennen1.setEnabled(false);
    p.AlignmentLabel.setText("?");
    p.PortLabel.setText("getrennt");
    p.PortLabel.setColor(tk::kRed);
    p.Synchronisieren1.setEnabled(false);
    p.DatumUhrzeitTeleskop1.setEnabled(false);
    V().TeleskopVerbunden = false;
    protokoll::ereignis("Verbindung getrennt");
}

void AutoVerbindungAufbauen(TLX200Form& p) {
    VantiroDef& v = V();
    if (v.StartVerbinden) {
        if (!v.TeleskopVerbunden) {
            VerbindungAufbauen(p);
        }
        return;
    }
    if (v.TeleskopVerbunden) {
        // The reply is read as a text ending in "#", whatever command is configured.
        austauschen(p.ComPort2, v.StartBefehl, Antwortform::Text);
    }
}

void AutoVerbindungTrennen(TLX200Form& p) {
    VantiroDef& v = V();
    if (!v.TeleskopVerbunden) {
        return;
    }
    if (v.StopTrennen) {
        VerbindungTrennen(p);
        return;
    }
    austauschen(p.ComPort2, v.StopBefehl, Antwortform::Text);
}

bool ZeitzoneLesen(TLX200Form& p) {
    PufferLeeren(p.ComPort2);
    const std::optional<std::string> zone = austauschen(p.ComPort2, "#:GG#");
    if (!zone) {
        return false;
    }
    p.ZoneLabel.setText(zoneAnzeige(*zone));
    p.Kreuz.gelesen(&Lage::zone, *zone);
    return true;
}

bool StandortLesen(TLX200Form& p) {
    static constexpr std::array<const char*, 4> kNamensabfrage = {"#:GM#", "#:GN#", "#:GO#",
                                                                  "#:GP#"};
    VantiroDef& v = V();
    SerialPort& port = p.ComPort2;
    // Cleared before the first query, so the request is gone even when a read below fails.
    v.TeleskopAuftraege.loeschen(Auftrag::StandortWechseln);
    // Keeps the table index in range: 0 becomes site 1 and 7 becomes site 4; site 3 picks entry 2,
    // "#:GO#".
    const int ort = std::clamp<int>(v.OrtNummer, 1, 4);

    PufferLeeren(port);
    const std::optional<std::string> name =
        austauschen(port, kNamensabfrage[static_cast<std::size_t>(ort - 1)]);
    if (!name) {
        return false;
    }
    p.OrtNummerLabel.setText(std::to_string(v.OrtNummer));
    p.OrtsnameLabel.setText(text::zeichen(*name, 1, 3));

    PufferLeeren(port);
    const std::optional<std::string> breite = austauschen(port, "#:Gt#");
    if (!breite) {
        return false;
    }
    p.PhiLabel.setText(breiteAnzeige(*breite));
    // Handed on at once, so a failed longitude query still leaves the new latitude in place.
    p.Kreuz.gelesen(&Lage::breite, *breite);

    PufferLeeren(port);
    const std::optional<std::string> laenge = austauschen(port, "#:Gg#");
    if (!laenge) {
        return false;
    }
    p.LambdaLabel.setText(laengeAnzeige(*laenge));
    p.Kreuz.gelesen(&Lage::laenge, *laenge);
    return true;
}

} // namespace vantiro
