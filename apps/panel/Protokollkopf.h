#pragma once
// The header of the panel's protocol log: who writes it and where, so that a log sent with a bug
// report tells its own story (the program, Qt, the command line, the data folder, the PC's zone
// and site as the panel holds them now, the port with its settings).

#include <string>
#include <vector>

namespace vantiro::qt {

// The header's lines (UTF-8) for the port `port` (CP1252 as the model holds it; empty: none
// named yet). `aufruf` is the command line, `ordner` the data folder.
std::vector<std::string> protokollkopf(const std::vector<std::string>& aufruf,
                                       const std::string& ordner, const std::string& port);

} // namespace vantiro::qt
