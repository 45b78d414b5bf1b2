#pragma once
// The command line of vantiro-sim.

#include "sim/engine/SimSession.h"

#include <optional>
#include <string>
#include <vector>

namespace vantiro::sim {

struct Options {
    enum class Mode { None, Pty, Tcp };
    Mode mode = Mode::None;
    int tcpPort = 0;
    std::string listenAddress = "127.0.0.1";
    std::string logFile;
    EngineConfig engine;
    Faults faults;
    bool help = false;
};

// Parses the arguments after the program name; on a mistake returns nullopt and puts the
// reason (German, for the user) into `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string helpText();

} // namespace vantiro::sim
