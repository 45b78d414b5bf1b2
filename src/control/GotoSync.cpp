#include "control/GotoSync.h"

#include "app/VANTIRODEF.h"
#include "link/Kommunikation.h"
#include "link/Protokoll.h"
#include "panel/Formen.h"
#include "panel/MainUnit.h"
#include "panel/MatchUnit.h"
#include "panel/WarnungsUnit.h"
#include "text/Cp1252.h"
#include "toolkit/Platform.h"

namespace vantiro {

bool GotoButtonClick(TLX200Form& p) {
    VantiroDef& v = V();
    if (!v.TeleskopVerbunden) {
        return true;
    }
    if (v.TeleskopAuftraege.enthaelt(Auftrag::GotoAusfuehren)) {
        v.TeleskopAuftraege.loeschen(Auftrag::GotoAusfuehren); // confirmed: no second warning
    } else if (p.ObjektNameLabel.text() == "SONNE") {
        TWarnungsForm& warnung = *F().WarnungsForm;
        if (!warnung.visible()) {
            protokoll::ereignis("Warnung: " + warnung.SchwenkLabel.text() + " " +
                                warnung.SchutzLabel.text());
        }
        warnung.show();
        return true;
    }
    if (!gesendet(p.ComPort2, "#:MS#")) {
        return false;
    }
    // Only the leading character is read; a refusal's message that follows is discarded by the
    // next tick's purge.
    ZeichenLesen(p.ComPort2);
    if (v.Antwort == "0") {
        p.KometTimer.setEnabled(false);
    } else if (v.Antwort == "1") {
        tk::showErrorBox("Objekt steht unter dem Horizont");
    } else if (v.Antwort == "2") {
        tk::showErrorBox(text::cp("Objekt steht unter dem Höhe-Grenzwert"));
    }
    return true;
}

void SyncButtonClick(TLX200Form& p) {
    if (!V().TeleskopVerbunden || !gesendet(p.ComPort2, "#:CM#")) {
        return;
    }
    AntwortLesen(p.ComPort2);
    F().MatchForm->show();
}

} // namespace vantiro
