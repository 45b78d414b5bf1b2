// The command line of vantiro-ephem: any words (the input split at NUL bytes). Parsing either
// fails with a usage error and its message or gives options that all lie within their bounds.

#include "FuzzSupport.h"

#include "tools/ephem/Optionen.h"

#include <cmath>

using namespace vantiro;
using namespace vantiro::ephem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    Optionen o;
    try {
        o = parseOptionen(args);
    } catch (const cli::UsageError& e) {
        const std::string meldung = e.what();
        VANTIRO_FUZZ_CHECK(!meldung.empty());
        return 0;
    }
    if (o.anfrage != cli::Request::Run) {
        return 0;
    }
    VANTIRO_FUZZ_CHECK(o.jahr >= 1 && o.jahr <= 9999 && o.monat >= 1 && o.monat <= 12);
    VANTIRO_FUZZ_CHECK(o.tag >= 1 && o.tag <= 31);
    VANTIRO_FUZZ_CHECK(o.stunde >= 0 && o.stunde < 24 && o.minute >= 0 && o.minute < 60 &&
                       o.sekunde >= 0 && o.sekunde < 60);
    VANTIRO_FUZZ_CHECK(o.datumText.size() == 10 && o.zeitText.size() == 8);
    VANTIRO_FUZZ_CHECK(!o.zone || (std::isfinite(*o.zone) && std::fabs(*o.zone) <= kZoneGrenze));
    VANTIRO_FUZZ_CHECK(!o.breite ||
                       (std::isfinite(*o.breite) && std::fabs(*o.breite) <= kBreiteGrenze));
    VANTIRO_FUZZ_CHECK(!o.laenge ||
                       (std::isfinite(*o.laenge) && std::fabs(*o.laenge) <= kLaengeGrenze));
    VANTIRO_FUZZ_CHECK(o.ziel != Ziel::Komet || o.komet >= 1);
    VANTIRO_FUZZ_CHECK(o.anzahl >= 1 && o.schritt >= 0);
    return 0;
}
