#pragma once
// Replacing the orbital elements file whole or not at all.

#include "app/Bahnelement.h"

#include <string>
#include <vector>

namespace vantiro::elements {

// The file `ziel` names, checked before the work starts: symbolic links are followed, also to a
// target that does not exist yet (it is created there), as the panel writes its settings. Throws
// std::runtime_error when the target is a directory, a device, a FIFO or a socket (none of them
// is replaced), when the links cannot be followed, or when the target's directory does not
// exist or is no directory. Returns the target's path.
std::string zielPruefen(const std::string& ziel);

// Writes the records to a new file beside the target of `ziel` (zielPruefen, checked again) and
// renames it over the target once it is complete and on disk; a symbolic link stays and names
// the new file. On any failure the new file is removed, the target stays as it was, and
// std::runtime_error says what failed. A replaced file keeps its permissions. Temporary files
// that earlier runs of the tool left there (killed halfway) are removed first: only those of its
// own naming, written before this run began and not being written now.
void dateiErsetzen(const std::string& ziel, const std::vector<TBahnelement>& saetze);

} // namespace vantiro::elements
