#pragma once
// Replacing the orbital elements file whole or not at all.

#include "app/Bahnelement.h"

#include <string>
#include <vector>

namespace vantiro::elements {

// Writes the records to a new file beside `ziel` and renames it over `ziel` once it is complete
// and on disk. On any failure the new file is removed, `ziel` stays as it was, and
// std::runtime_error says what failed. A replaced file keeps its permissions.
void dateiErsetzen(const std::string& ziel, const std::vector<TBahnelement>& saetze);

// The directory `ziel` would be written in, checked before the work starts: throws
// std::runtime_error when it does not exist or is no directory.
void zielverzeichnisPruefen(const std::string& ziel);

} // namespace vantiro::elements
