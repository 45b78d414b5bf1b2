/*
 * Ends the telescope link or sends the user's stop command over it. AutoVerbindungTrennen()
 * chooses by StopTrennen and leaves the actual disconnect to VerbindungTrennen().
 */
#include "link/Verbindung.h"

#include "app/VANTIRODEF.h"
#include "link/Kommunikation.h"
#include "panel/MainUnit.h"

namespace vantiro {

void VerbindungTrennen(TLX200Form& panel) {
    // Comes first because it needs the open port; on failure the panel and TeleskopVerbunden keep
    // showing a connected link.
    if (!BefehlSenden(panel.ComPort2, "#:U#")) {
        KommunikationsfehlerMelden();
        return;
    }
    panel.TeleskopTimer.setEnabled(false);
    panel.ComPort2.close();
    panel.aufbauen1.setEnabled(true);
    panel.trennen1.setEnabled(false);
    panel.AlignmentLabel.setText("?");
    panel.PortLabel.setText("getrennt");
    panel.PortLabel.setColor(tk::kRed);
    panel.Synchronisieren1.setEnabled(false);
    panel.DatumUhrzeitTeleskop1.setEnabled(false);
    V().TeleskopVerbunden = false;
}

void AutoVerbindungTrennen(TLX200Form& panel) {
    VantiroDef& v = V();
    if (!v.TeleskopVerbunden) {
        return;
    }
    if (v.StopTrennen) {
        VerbindungTrennen(panel);
        return;
    }
    if (!BefehlSenden(panel.ComPort2, v.StopBefehl)) {
        KommunikationsfehlerMelden();
        return;
    }
    // The reply is read but not evaluated, and the link stays open.
    AntwortLesen(panel.ComPort2);
}

} // namespace vantiro
