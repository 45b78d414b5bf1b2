#pragma once
// Stand-in until the connect lands: the automatic start and stop as the schedule calls them.

#include "link/Verbindung.h"

namespace vantiro {

void AutoVerbindungAufbauen(TLX200Form& panel);

} // namespace vantiro
