/*
 * Ties the buttons, menu items and timers of the forms to their handler functions by storing a
 * lambda in each onClick or onTimer. The lambdas keep references to the forms, so the forms must
 * outlive every later click and tick. One entry function takes the set of forms and passes them to
 * a helper for each subject. Three of the time and site menu items first go through a check that
 * brings the panel up to date with what clients of the shared link changed.
 */
#include "app/VANTIRODEF.h"
#include "control/AutoStartStop.h"
#include "control/Drehkreuz.h"
#include "control/Kometennachfuehrung.h"
#include "control/Nachlesen.h"
#include "control/Standorte.h"
#include "control/Synchronisation.h"
#include "control/TeleskopZeit.h"
#include "control/Verdrahtung.h"
#include "panel/AutoStartStopParameterUnit.h"
#include "panel/DatumUnit.h"
#include "panel/Formen.h"
#include "panel/KometUnit.h"
#include "panel/MainUnit.h"
#include "panel/OrtUnit.h"
#include "panel/TeleskopOrtUnit.h"
#include "panel/TeleskopZeitUnit.h"

namespace vantiro {
namespace {

void autoStartStopVerdrahten(TLX200Form& p, TDatumForm& datum, TAutoStartStopForm& einst) {
    p.StartZeitButton.onClick = [&datum] { StartZeitButtonClick(datum); };
    p.StopZeitButton.onClick = [&datum] { StopZeitButtonClick(datum); };
    p.StartStopButton.onClick = [&p] { StartStopButtonClick(p); };
    p.ActionShapeTimer.onTimer = [&p] { ActionShapeTimerTimer(p); };
    p.AutoStartStopBefehle1.onClick = [&einst] { AutoStartStopBefehle1Click(einst); };
    datum.OKButton.onClick = [&datum] { DatumOKButtonClick(datum); };
    einst.Button1.onClick = [&einst] { AutoStartStopButton1Click(einst); };
}

void kometVerdrahten(TLX200Form& p, TKometForm& komet) {
    p.aufKomet1.onClick = [&komet] { aufKomet1Click(komet); };
    p.KometTimer.onTimer = [] { KometTimerTimer(); };
    // Needs both forms, the panel and the comet dialog, unlike the timer handler above, which
    // takes neither.
    p.Kometennachfuehrungstoppen1.onClick = [&p, &komet] {
        Kometennachfuehrungstoppen1Click(p, komet);
    };
    komet.OKButton.onClick = [&komet] { KometOKButtonClick(komet); };
}

void standorteVerdrahten(TLX200Form& p, TOrtEingabeForm& ort, TOrtAuswahlForm& auswahl) {
    p.Standort1.onClick = [&ort] { Standort1Click(ort); };
    ort.OKButton.onClick = [&ort] { OrtEingabeOKButtonClick(ort); };
    p.WechselButton.onClick = [&p, &auswahl] { WechselButtonClick(p, auswahl); };
    for (int n = 1; n <= 4; ++n) {
        // The number is captured by value: each button keeps its own 1 to 4, where a reference
        // would dangle once the loop ends.
        auswahl.ortRadioButton(n)->onClick = [&auswahl, n] { OrtRadioButtonClick(auswahl, n); };
    }
    auswahl.CancelButton.onClick = [&auswahl] { OrtAuswahlCancelButtonClick(auswahl); };
}

// The telescope's fields as it has them now: what a client of the shared link changed since the
// last tick is read first. False when a write failed.
bool aktuell(TLX200Form& p) {
    // Evaluated from left to right: without a connection, or with nothing noted as changed, the
    // answer is true and the line stays untouched. Only otherwise is the telescope read, and the
    // handler is skipped if that fails.
    return !V().TeleskopVerbunden || !p.Kreuz.vormerkung().offen() || KundenaenderungenNachlesen(p);
}

void zeitVerdrahten(TLX200Form& p, TDatumUhrzeitForm& zeit) {
    p.DatumUhrzeitTeleskop1.onClick = [&p, &zeit] {
        if (aktuell(p)) {
            DatumUhrzeitTeleskop1Click(p, zeit);
        }
    };
    zeit.OKButton.onClick = [&zeit] { DatumUhrzeitOKButtonClick(zeit); };
    p.TeleskopzeitmitSystem.onClick = [&p, &zeit] {
        if (aktuell(p)) {
            TeleskopzeitmitSystemClick(p, zeit);
        }
    };
    p.StandortSystemmitTeleskop1.onClick = [&p] {
        if (aktuell(p)) {
            StandortSystemmitTeleskop1Click(p);
        }
    };
    p.StandortTeleskopmitSystem1.onClick = [&p] { StandortTeleskopmitSystem1Click(p); };
}

} // namespace

void automatikVerdrahten(Formen& f) {
    // Every form used here is dereferenced without a check, so all of them must exist before this
    // is called.
    TLX200Form& p = *f.LX200Form;
    autoStartStopVerdrahten(p, *f.DatumForm, *f.AutoStartStopForm);
    kometVerdrahten(p, *f.KometForm);
    standorteVerdrahten(p, *f.OrtEingabeForm, *f.OrtAuswahlForm);
    zeitVerdrahten(p, *f.DatumUhrzeitForm);
}

} // namespace vantiro
