/*
 * Connects the buttons for object selection, hand control, focus and reticle to their handler
 * functions, each of which receives the form it works on. Start-up passes in the set of forms; the
 * main form and each dialog are wired only if they exist. The handlers keep a reference or pointer
 * to their form, so the form must outlive any click that can still reach them.
 */
#include "control/Handsteuerung.h"
#include "control/Objektauswahl.h"
#include "control/Verdrahtung.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "panel/PlanetenUnit.h"
#include "panel/RektDeklUnit.h"
#include "panel/SternauswahlUnit.h"

namespace vantiro {
namespace {

void auswahlVerdrahten(TLX200Form& p) {
    p.PlanetButton.onClick = [&p] { PlanetButtonClick(p); };
    p.StarButton.onClick = [&p] { StarButtonClick(p); };
    p.MessierButton.onClick = [&p] { MessierButtonClick(p); };
    p.CNGCButton.onClick = [&p] { CNGCButtonClick(p); };
    p.KoordButton.onClick = [&p] { KoordButtonClick(p); };
}

void dialogeVerdrahten(Formen& f) {
    if (TPlanetenForm* d = f.PlanetenForm) {
        // The pointer is captured by value because d ends with this if block; a captured reference
        // to it would dangle by the time of the click.
        d->OKButton.onClick = [d] { PlanetenOKButtonClick(*d); };
    }
    if (TSternauswahlForm* d = f.SternauswahlForm) {
        d->OKButton.onClick = [d] { SternOKButtonClick(*d); };
        d->CancelButton.onClick = [d] { SternCancelButtonClick(*d); };
    }
    if (TRektDeklForm* d = f.RektDeklForm) {
        d->OKButton.onClick = [d] { RektDeklOKButtonClick(*d); };
    }
}

void handsteuerungVerdrahten(TLX200Form& p) {
    // Direction and focus buttons need both halves of the pair, since press and release go to
    // separate handlers. StopButton and the reticle controls act on a single click.
    p.NordButton.onMouseDown = [&p] { NordButtonMouseDown(p); };
    p.NordButton.onMouseUp = [&p] { NordButtonMouseUp(p); };
    p.SuedButton.onMouseDown = [&p] { SuedButtonMouseDown(p); };
    p.SuedButton.onMouseUp = [&p] { SuedButtonMouseUp(p); };
    p.OstButton.onMouseDown = [&p] { OstButtonMouseDown(p); };
    p.OstButton.onMouseUp = [&p] { OstButtonMouseUp(p); };
    p.WestButton.onMouseDown = [&p] { WestButtonMouseDown(p); };
    p.WestButton.onMouseUp = [&p] { WestButtonMouseUp(p); };
    p.StopButton.onClick = [&p] { StopButtonClick(p); };

    p.FokusInButton5.onMouseDown = [&p] { FokusInButton5MouseDown(p); };
    p.FokusInButton5.onMouseUp = [&p] { FokusInButton5MouseUp(p); };
    p.FokusOutButton.onMouseDown = [&p] { FokusOutButtonMouseDown(p); };
    p.FokusOutButton.onMouseUp = [&p] { FokusOutButtonMouseUp(p); };

    p.HellerButton.onClick = [&p] { HellerButtonClick(p); };
    p.DunklerButton.onClick = [&p] { DunklerButtonClick(p); };
    p.Ret0RadioButton.onClick = [&p] { Ret0RadioButtonClick(p); };
    p.Ret1RadioButton.onClick = [&p] { Ret1RadioButtonClick(p); };
    p.Ret2RadioButton.onClick = [&p] { Ret2RadioButtonClick(p); };
    p.Ret3RadioButton.onClick = [&p] { Ret3RadioButtonClick(p); };
}

} // namespace

void zieleVerdrahten(Formen& f) {
    // A missing main form skips only its own controls; the dialogs below are still wired, since
    // their handlers don't capture it.
    if (f.LX200Form != nullptr) {
        auswahlVerdrahten(*f.LX200Form);
        handsteuerungVerdrahten(*f.LX200Form);
    }
    dialogeVerdrahten(f);
}

} // namespace vantiro
