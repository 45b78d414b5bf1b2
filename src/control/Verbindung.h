#pragma once
// Opening and closing the link to the telescope, by the menu and by the automatic start and
// stop, and the two reads of the connect that the site change uses again.

namespace vantiro {

class TLX200Form;

// The connect (menu "aufbauen", the deferred connect of the system tick, the automatic start):
// with no port chosen, the port dialog with its first port and a connect on the next system
// tick; otherwise the port is opened, the telescope must answer the acknowledge query, and its
// mode, zone, site and find limits are read before the telescope tick starts. The system tick is
// paused until the link counts as open, and runs again before any error box is shown.
void VerbindungAufbauen(TLX200Form& panel);

// The disconnect (menu "trennen"): "#:U#" (it toggles the telescope's precision back), then the
// tick stops, the port is released and the panel shows the closed link. A failed write leaves the
// link open. A port whose device is gone is closed without writing.
void VerbindungTrennen(TLX200Form& panel);

// The link closes as the disconnect closes it, without a command: its port has reported that the
// device is gone.
void VerbindungSchliessen(TLX200Form& panel);

// The automatic start: with StartVerbinden the connect (when the link is closed), otherwise
// StartBefehl and its reply (when it is open).
void AutoVerbindungAufbauen(TLX200Form& panel);

// The automatic stop: with StopTrennen the disconnect, otherwise StopBefehl and its reply;
// nothing while the link is closed.
void AutoVerbindungTrennen(TLX200Form& panel);

// The telescope's zone into ZoneLabel. False when a write failed (its box has been shown).
bool ZeitzoneLesen(TLX200Form& panel);

// The telescope's current site (number, name, latitude, longitude) into the site group; a pending
// site change counts as done. False when a write failed (its box has been shown).
bool StandortLesen(TLX200Form& panel);

} // namespace vantiro
