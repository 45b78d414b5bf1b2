#pragma once
// Serves one simulated telescope on a pseudo-terminal or a TCP port until a stop signal.

#include "sim/app/Options.h"

#include <ctime>
#include <iosfwd>
#include <optional>

namespace vantiro::sim {

// Runs until SIGINT or SIGTERM; returns the exit code. The first line on `out` names where
// the telescope is reachable (device path, or address:port).
int runServer(const Options& options, std::ostream& out, std::ostream& err);

// How long the server's wait may last: until the next reply byte is due, exactly to the
// nanosecond, and at most `longest`; nullopt when nothing is due and nothing else limits it.
std::optional<timespec> waitTime(std::optional<SimTime> due, SimTime now,
                                 std::optional<Duration> longest);

} // namespace vantiro::sim
