// vantiro-elements: builds "Bahnelem.dat" from the Minor Planet Center's element lists (import)
// and shows what such a file holds (list).
// Exit status: 0 success, 1 lines skipped (import) or records the panel cannot compute (list),
// 2 bad arguments or a file error.

#include "cli/Version.h"
#include "tools/elements/Import.h"
#include "tools/elements/Liste.h"
#include "tools/elements/Optionen.h"

#include <csignal>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv) {
    using namespace vantiro;
    using namespace vantiro::elements;
    constexpr const char* kProgramm = "vantiro-elements";
    // Beyond a file-size limit (ulimit -f) a write fails with its error, which is reported and
    // leaves the old file, instead of the signal ending the program halfway.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        Aufruf a = parseAufruf(std::vector<std::string>(argv + 1, argv + argc));
        if (a.anfrage == cli::Request::Help) {
            std::cout << hilfeText(a.befehl);
            return 0;
        }
        if (a.anfrage == cli::Request::Version) {
            std::cout << cli::versionText(kProgramm);
            return 0;
        }
        ordnerAnwenden(a);
        int status = 0;
        if (a.befehl == Befehl::Import) {
            status = importBefehl(a.import, std::cout, std::cerr, ::isatty(2) == 1);
        } else {
            status = listeBefehl(a.liste, std::cout, std::cerr);
        }
        std::cout.flush();
        return std::cout ? status : 2;
    } catch (const cli::UsageError& e) {
        std::cerr << cli::usageErrorText(kProgramm, e);
        return 2;
    } catch (const std::exception& e) {
        std::cerr << kProgramm << ": " << e.what() << '\n';
        return 2;
    }
}
