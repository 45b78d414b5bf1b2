// The command lines of all four programs through the one option reader: any words (the input
// split at NUL bytes after its first byte, which chooses the program). Each parse either gives
// its options or fails with a usage error that has a message; nothing else escapes it (the
// elements tool may also refuse the data folder it was given, with a message, as its main
// reports it). For the panel, the early look for --help and --version that runs before Qt
// agrees with the full reading.

#include "FuzzSupport.h"

#include "cli/Options.h"
#include "qt/ProgramOptions.h"
#include "sim/app/Options.h"
#include "tools/elements/Optionen.h"
#include "tools/ephem/Optionen.h"

#include <cstdlib>
#include <stdexcept>

using namespace vantiro;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // --user-dir makes the user's data folder: in the scratch folder, never in a real home.
    ::setenv("HOME", fuzz::scratchDir().c_str(), 1);
    ::setenv("XDG_DATA_HOME", fuzz::scratchDir().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::vector<std::string> args(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    const int programm = data[0] % 4;
    try {
        switch (programm) {
        case 0: {
            const qt::ProgramOptions o = qt::parseProgramOptions(args);
            qt::ProgramOptions frueh;
            VANTIRO_FUZZ_CHECK(cli::requested(qt::programOptionTable(frueh), args) == o.request);
            VANTIRO_FUZZ_CHECK(!(o.folder.user && !o.folder.dir.empty()));
            break;
        }
        case 1:
            (void)sim::parseOptions(args);
            break;
        case 2: {
            const elements::Aufruf a = elements::parseAufruf(args);
            (void)elements::hilfeText(a.befehl);
            break;
        }
        default:
            (void)ephem::parseOptionen(args);
            break;
        }
    } catch (const cli::UsageError& e) {
        VANTIRO_FUZZ_CHECK(e.what()[0] != '\0');
        const std::string text = cli::usageErrorText("vantiro", e);
        VANTIRO_FUZZ_CHECK(text.rfind("vantiro: ", 0) == 0);
    } catch (const std::runtime_error& e) {
        // Only the elements tool's data folder may be refused outside the usage errors.
        VANTIRO_FUZZ_CHECK(programm == 2);
        VANTIRO_FUZZ_CHECK(std::string(e.what()).rfind("Datenordner ", 0) == 0);
    }
    return 0;
}
