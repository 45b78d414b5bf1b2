/*
 * Binds the panel's connection menu, timers and link buttons to the free functions that do the
 * work. The lambdas hold the panel by reference, so LX200Form must exist before this runs and
 * outlive each callback. AutoVerbindungTrennen is a plain callback member, and its lambda calls
 * the namespace function of that name.
 */
#include "control/FindParameter.h"
#include "control/GotoSync.h"
#include "control/Systemtakt.h"
#include "control/Teleskoptakt.h"
#include "control/Verbindung.h"
#include "control/Verdrahtung.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"

namespace vantiro {

void linkVerdrahten(Formen& f) {
    TLX200Form& p = *f.LX200Form;
    p.aufbauen1.onClick = [&p] { VerbindungAufbauen(p); };
    p.trennen1.onClick = [&p] { VerbindungTrennen(p); };
    p.AutoVerbindungTrennen = [&p] { AutoVerbindungTrennen(p); };
    p.TeleskopTimer.onTimer = [&p] { TeleskopTimerTimer(p); };
    p.SystemTimer.onTimer = [&p] { SystemTimerTimer(p); };
    p.GotoButton.onClick = [&p] { GotoButtonClick(p); };
    p.SyncButton.onClick = [&p] { SyncButtonClick(p); };
    p.FieldButton.onClick = [&p] { FieldButtonClick(p); };
    p.NextButton.onClick = [&p] { NextButtonClick(p); };
    p.PreviousButton.onClick = [&p] { PreviousButtonClick(p); };
}

} // namespace vantiro
