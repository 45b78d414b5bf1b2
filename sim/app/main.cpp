// vantiro-sim: an LX200 telescope in software on a pseudo-terminal or a TCP port.
#include "cli/Version.h"
#include "sim/app/Options.h"
#include "sim/app/Server.h"

#include <iostream>

// Help and version requests return 0 before the server is reached.
int main(int argc, char** argv) {
    using namespace vantiro;
    constexpr const char* kProgram = "vantiro-sim";
    sim::Options options;
    try {
        // `argv + 1` leaves the program name out, so the parser sees only the arguments.
        options = sim::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const cli::UsageError& e) {
        std::cerr << cli::usageErrorText(kProgram, e);
        // Bad usage exits with 2; any other exception type passes this handler.
        return 2;
    }
    if (options.request == cli::Request::Help) {
        std::cout << sim::helpText();
        return 0;
    }
    if (options.request == cli::Request::Version) {
        std::cout << cli::versionText(kProgram);
        return 0;
    }
    return sim::runServer(options, std::cout, std::cerr);
}
