// vantiro-sim: an LX200 telescope in software on a pseudo-terminal or a TCP port.
#include "sim/app/Options.h"
#include "sim/app/Server.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = vantiro::sim::parseOptions(args, error);
    if (!options) {
        std::cerr << "vantiro-sim: " << error << "\n";
        return 2;
    }
    if (options->help) {
        std::cout << vantiro::sim::helpText();
        return 0;
    }
    return vantiro::sim::runServer(*options, std::cout, std::cerr);
}
