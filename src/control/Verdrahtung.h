#pragma once
// Start-up binds the handlers of each family to the controls, menus and timers of the forms.
// Each family wires its own handlers in its own unit.

namespace vantiro {

struct Formen;

// The connect and disconnect, the two 500 ms ticks, goto and sync.
void linkVerdrahten(Formen& f);
// Object selection, the find search, motion, focus and reticle.
void zieleVerdrahten(Formen& f);
// Automatic start and stop, comet tracking, the sites, the telescope's date and time and the
// synchronisation menu.
void automatikVerdrahten(Formen& f);

} // namespace vantiro
