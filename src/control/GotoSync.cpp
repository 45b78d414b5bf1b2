#include "control/GotoSync.h"

#include "app/VANTIRODEF.h"
#include "control/Austauschen.h"
#include "control/Drehkreuz.h"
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
    // The goto is to the panel's target, whatever a client of the shared link set meanwhile.
    if (!p.Kreuz.eigenesZielErneuern(p.ComPort2)) {
        return false;
    }
    // The reply is read whole, a refusal's message with its digit, so that nothing of it is left
    // on the line; the leading character decides.
    const std::optional<std::string> antwort = austauschen(p.ComPort2, "#:MS#");
    if (!antwort) {
        return false;
    }
    const std::string ziffer = antwort->substr(0, 1);
    if (ziffer == "0") {
        p.KometTimer.setEnabled(false);
        p.Kreuz.panelGotoBegonnen();
    } else if (ziffer == "1") {
        tk::showErrorBox("Objekt steht unter dem Horizont");
    } else if (ziffer == "2") {
        tk::showErrorBox(text::cp("Objekt steht unter dem Höhe-Grenzwert"));
    }
    return true;
}

void SyncButtonClick(TLX200Form& p) {
    // The sync is on the panel's target too, whatever a client set meanwhile.
    if (!V().TeleskopVerbunden || !p.Kreuz.eigenesZielErneuern(p.ComPort2) ||
        !austauschen(p.ComPort2, "#:CM#")) {
        return;
    }
    F().MatchForm->show();
}

} // namespace vantiro
