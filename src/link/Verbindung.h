#pragma once
// Closing the link, by the menu or by the automatic stop.

namespace vantiro {

class TLX200Form;

// The disconnect: "#:U#" (it toggles the telescope's precision back), then the tick stops, the
// port is released and the panel shows the closed link. A failed write leaves the link open.
void VerbindungTrennen(TLX200Form& panel);

// The automatic stop: with StopTrennen the disconnect, otherwise StopBefehl and its reply;
// nothing while the link is closed.
void AutoVerbindungTrennen(TLX200Form& panel);

} // namespace vantiro
