#pragma once
// Slewing the telescope to the target it holds, and synchronising it on that target.

namespace vantiro {

class TLX200Form;

// "GoTo", and the goto the telescope tick issues: a Sun named in the panel first asks for the
// warning's confirmation (GotoAusfuehren), then "#:MS#" and its one-character reply: "0" stops
// the comet tracking's timer, "1" and "2" show the refusal. False when the write failed (its box
// has been shown).
bool GotoButtonClick(TLX200Form& panel);

// "Synchron.": "#:CM#", its reply, and the notice MatchForm.
void SyncButtonClick(TLX200Form& panel);

} // namespace vantiro
