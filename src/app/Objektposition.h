#pragma once
// The position of the chosen orbital-element record for the PC clock and site of the shared
// state.

#include "app/Bahnelement.h"
#include "astro/KometPosition.h"

namespace vantiro {

// The fields of a decoded record that the position uses.
astro::KometElemente kometElemente(const BahnelementFelder& felder);

// Computes record KometIndex of Bahnelemente for SystemJahr/Monat/Tag, SystemStunden, Zeitzone
// with Sommerzeit, Laenge and Breite, and writes KometRekt (hours), KometDekl (degrees) and
// KometHelligkeit. Returns false, and leaves the three values as they were, when KometIndex is
// outside 1..BahnelementAnzahl or the record describes no orbit.
bool ObjektpositionBerechnen();

} // namespace vantiro
