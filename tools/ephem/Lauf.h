#pragma once
// The lines of a run of vantiro-ephem: every body at every instant, computed side by side on
// several threads and written to standard output in their order, the very same lines as on one.

#include "app/Bahnelement.h"
#include "app/VANTIRODEF.h"
#include "tools/ephem/Optionen.h"

#include <span>

namespace vantiro::ephem {

// Writes the lines of the records `saetze` (or of the Sun or the Moon, as `o` asks, where there
// are none) for the instants of `o` at the site and zone of `v`. Returns 0, or 1 where some line
// has no valid position. Throws std::runtime_error when standard output takes no more.
int zeilenAusgeben(const Optionen& o, const VantiroDef& v, std::span<const TBahnelement> saetze);

} // namespace vantiro::ephem
