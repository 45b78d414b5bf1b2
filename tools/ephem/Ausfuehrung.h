#pragma once
// One run of vantiro-ephem, as its command line asks.

#include "tools/ephem/Optionen.h"

namespace vantiro::ephem {

// Reads the settings file and the orbital elements file (as the panel reads them: a FIFO of
// their name never blocks) of the folder `o` names and writes the lines on standard output.
// Returns 0, or 1 where some line has no valid position; throws std::invalid_argument for a
// value of the files out of its bounds, an unreadable or empty elements file, a record that is
// not there, and std::runtime_error when standard output takes no more.
int ausfuehren(const Optionen& o);

} // namespace vantiro::ephem
