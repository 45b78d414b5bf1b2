// vantiro-ephem: for a local date and time, the positions of the orbital elements file, the Sun
// and the Moon, computed exactly as the panel computes them (same defaults, same settings file).
// Exit status: 0 all positions found, 1 some record has no valid position, 2 bad arguments or
// an unreadable file.

#include "cli/Version.h"
#include "tools/ephem/Ausfuehrung.h"
#include "tools/ephem/Optionen.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace vantiro;
    using namespace vantiro::ephem;
    constexpr const char* kProgramm = "vantiro-ephem";
    try {
        const Optionen o = parseOptionen(std::vector<std::string>(argv + 1, argv + argc));
        if (o.anfrage == cli::Request::Help) {
            std::cout << hilfeText();
            return 0;
        }
        if (o.anfrage == cli::Request::Version) {
            std::cout << cli::versionText(kProgramm);
            return 0;
        }
        return ausfuehren(o);
    } catch (const cli::UsageError& e) {
        std::cerr << cli::usageErrorText(kProgramm, e);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << kProgramm << ": " << e.what() << '\n';
        return 2;
    }
}
