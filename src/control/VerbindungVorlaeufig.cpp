/*
 * Sends StartBefehl over an open link and reads its reply without using it; with StartVerbinden
 * set or the link closed, nothing is sent.
 */
#include "control/VerbindungVorlaeufig.h"

#include "app/VANTIRODEF.h"
#include "link/Kommunikation.h"
#include "panel/MainUnit.h"

namespace vantiro {

void AutoVerbindungAufbauen(TLX200Form& panel) {
    VantiroDef& v = V();
    if (v.StartVerbinden || !v.TeleskopVerbunden) {
        return;
    }
    if (!BefehlSenden(panel.ComPort2, v.StartBefehl)) {
        KommunikationsfehlerMelden();
        return;
    }
    AntwortLesen(panel.ComPort2);
}

} // namespace vantiro
