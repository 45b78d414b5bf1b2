#pragma once
// The telescope tick, every 500 ms while the link is open: the status poll into the panel, then
// every pending request in its fixed order, each cleared once its commands are out and followed
// by its routine. A failed write ends the tick; its request waits for the next one.

namespace vantiro {

class TLX200Form;

// TeleskopTimer's handler. Ticks keep running under the boxes they show; while an earlier error
// box is still open, a failing tick adds no other. A port whose device is gone closes the link.
void TeleskopTimerTimer(TLX200Form& panel);

// The eight status queries, each reply cut into its panel field. False when a write failed.
bool Statusabfrage(TLX200Form& panel);
// The pending requests in their order. False when a write failed.
bool AuftraegeAusfuehren(TLX200Form& panel);

} // namespace vantiro
