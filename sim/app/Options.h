#pragma once
// The command line of vantiro-sim.

#include "cli/Options.h"
#include "sim/engine/SimSession.h"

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
    cli::Request request = cli::Request::Run; // --help or --version
};

// Parses the arguments after the program name. Throws cli::UsageError.
Options parseOptions(const std::vector<std::string>& args);
// The text of --help.
std::string helpText();

} // namespace vantiro::sim
