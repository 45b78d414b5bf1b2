// The orbital elements file as the tools read it whole: any bytes as "Bahnelem.dat", listed by
// vantiro-elements list (text and JSON), extended by import --append, computed by vantiro-ephem
// --elements. The listing has one JSON line per whole record the panel reads; --append either
// keeps the old bytes in front of the new record or refuses and leaves the file as it was; the
// ephemeris computes every record or says there is none.

#include "FuzzSupport.h"

#include "app/Bahnelement.h"
#include "astro/Diagnose.h"
#include "tools/elements/Fortschritt.h"
#include "tools/elements/Import.h"
#include "tools/elements/Liste.h"
#include "tools/ephem/Ausfuehrung.h"
#include "tools/ephem/Optionen.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

using namespace vantiro;

namespace {

// One comet line of the Minor Planet Center's export, the record --append adds.
constexpr const char* kKomet =
    "0012P         2024 04 21.1286  0.780826  0.954716  198.9894  255.8557   74.1918  20240409 "
    "  5.0  4.0  12P/Pons-Brooks                                          MPEC 2024\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    astro::setzeDiagnoseSenke({});
    // The ephemeris writes its lines on standard output: they are no finding.
    VANTIRO_FUZZ_CHECK(std::freopen("/dev/null", "w", stdout) != nullptr);
    fuzz::writeFile(fuzz::scratchDir() + "CometEls.txt", kKomet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string pfad = fuzz::scratchDir() + kBahnelementDateiName;
    fuzz::writeFile(pfad, bytes);
    const std::size_t ganze = std::min(size / kBahnelementBytes, kBahnelementMax);

    for (const bool json : {false, true}) {
        elements::ListeOptionen o;
        o.datei = pfad;
        o.json = json;
        std::ostringstream aus, meldungen;
        const int status = elements::listeBefehl(o, aus, meldungen);
        VANTIRO_FUZZ_CHECK(status == 0 || status == 1);
        if (json) {
            const std::string s = aus.str();
            VANTIRO_FUZZ_CHECK(static_cast<std::size_t>(std::count(s.begin(), s.end(), '\n')) ==
                               ganze);
        }
    }

    ephem::Optionen e =
        ephem::parseOptionen({"--dir", fuzz::scratchDir(), "--elements", pfad, "--date",
                              "21.06.2024", "--time", "22:00:00", "--all"});
    try {
        const int status = ephem::ausfuehren(e);
        VANTIRO_FUZZ_CHECK((status == 0 || status == 1) && ganze > 0);
    } catch (const std::invalid_argument&) {
        VANTIRO_FUZZ_CHECK(ganze == 0);
    }

    elements::ImportOptionen a;
    a.dateien = {fuzz::scratchDir() + "CometEls.txt"};
    a.ausgabe = pfad;
    a.anhaengen = true;
    std::ostringstream aus, meldungen;
    try {
        VANTIRO_FUZZ_CHECK(elements::importBefehl(a, aus, meldungen, false) == 0);
        const std::string neu = fuzz::readFile(pfad);
        VANTIRO_FUZZ_CHECK(size % kBahnelementBytes == 0 && ganze < kBahnelementMax);
        VANTIRO_FUZZ_CHECK(neu.size() == size + kBahnelementBytes && neu.starts_with(bytes));
    } catch (const std::runtime_error&) {
        VANTIRO_FUZZ_CHECK(size % kBahnelementBytes != 0 || ganze >= kBahnelementMax);
        VANTIRO_FUZZ_CHECK(fuzz::readFile(pfad) == bytes);
    }
    return 0;
}
