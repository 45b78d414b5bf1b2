#pragma once
// The command line of the panel program (after Qt has taken its own options out).

#include <optional>
#include <string>
#include <vector>

namespace vantiro::qt {

struct ProgramOptions {
    bool simulator = false;         // --simulator: the in-process telescope as port "Simulator"
    std::vector<std::string> ports; // --port NAME, in order: they head the port list
    bool connect = false;           // --connect: connect on the first system tick
    std::string logFile;            // --log FILE: the protocol log of the link
    bool help = false;
};

// The arguments after the program name. On a mistake: nullopt, and the reason (German, for the
// user) in `error`.
std::optional<ProgramOptions> parseProgramOptions(const std::vector<std::string>& args,
                                                  std::string& error);
// The usage text of --help (UTF-8).
const char* programUsage();

} // namespace vantiro::qt
