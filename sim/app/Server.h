#pragma once
// Serves one simulated telescope on a pseudo-terminal or a TCP port until a stop signal.

#include "sim/app/Options.h"

#include <iosfwd>

namespace vantiro::sim {

// Runs until SIGINT or SIGTERM; returns the exit code. The first line on `out` names where
// the telescope is reachable (device path, or address:port).
int runServer(const Options& options, std::ostream& out, std::ostream& err);

} // namespace vantiro::sim
