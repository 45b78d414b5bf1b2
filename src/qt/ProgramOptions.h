#pragma once
// The command line of the panel program (after Qt has taken its own options out).

#include "cli/Folder.h"
#include "cli/Options.h"

#include <string>
#include <vector>

namespace vantiro::qt {

struct ProgramOptions {
    bool simulator = false;         // --simulator: the in-process telescope as port "Simulator"
    std::vector<std::string> ports; // --port NAME, in order: they head the port list
    bool connect = false;           // --connect: connect on the first system tick
    std::string logFile;            // --log FILE: the protocol log; empty: none
    bool night = false;             // --night: the night look
    std::string share;              // --share [HOST:]PORT: the link shared on TCP; empty: off
    std::string stellarium;         // --stellarium [HOST:]PORT: Stellarium's protocol; empty: off
    std::string alpaca;             // --alpaca [HOST:]PORT: an ASCOM Alpaca telescope; empty: off
    cli::Folder folder;             // --dir DIR, --user-dir: where Vantiro.ini and Bahnelem.dat are
    cli::Request request = cli::Request::Run; // --help or --version
};

// The panel's options, read into `o`.
cli::Table programOptionTable(ProgramOptions& o);

// The arguments after the program name. Throws cli::UsageError.
ProgramOptions parseProgramOptions(const std::vector<std::string>& args);

// The text of --help (UTF-8).
std::string programUsage();

} // namespace vantiro::qt
