#pragma once
// The program headless on a scripted port, with the dialogs of the automation, the comet
// tracking, the sites and the telescope's time at hand.

#include "panel/AutoStartStopParameterUnit.h"
#include "panel/DatumUnit.h"
#include "panel/Formen.h"
#include "panel/KometUnit.h"
#include "panel/OrtUnit.h"
#include "panel/TeleskopOrtUnit.h"
#include "panel/TeleskopZeitUnit.h"
#include "tests/unit/panel/PanelFixture.h"

#include <string>
#include <vector>

namespace vantiro {

struct AutomatikFixture : PanelFixture {
    void SetUp() override { start(); }

    // The link as a connect leaves it, without the connect's traffic.
    void verbunden() {
        port.open("COM1");
        V().TeleskopVerbunden = true;
        p->aufbauen1.setEnabled(false);
        p->trennen1.setEnabled(true);
        p->Synchronisieren1.setEnabled(true);
        p->SonderFunktionen1.setEnabled(true);
        p->DatumUhrzeitTeleskop1.setEnabled(true);
    }

    static TDatumForm& datum() { return *F().DatumForm; }
    static TAutoStartStopForm& einstellungen() { return *F().AutoStartStopForm; }
    static TKometForm& komet() { return *F().KometForm; }
    static TOrtEingabeForm& ort() { return *F().OrtEingabeForm; }
    static TOrtAuswahlForm& auswahl() { return *F().OrtAuswahlForm; }
    static TDatumUhrzeitForm& zeit() { return *F().DatumUhrzeitForm; }
    // The time dialog's fields: year, month, day, hours, minutes, seconds, zone.
    static std::vector<std::string> zeitFelder() {
        const TDatumUhrzeitForm& d = zeit();
        return {d.JahrEdit.text(),    d.MonatEdit.text(),    d.TagEdit.text(), d.StundenEdit.text(),
                d.MinutenEdit.text(), d.SekundenEdit.text(), d.ZoneEdit.text()};
    }
};

} // namespace vantiro
