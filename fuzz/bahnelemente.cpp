// The orbital elements file as start-up loads it and the comet request computes from it: any
// bytes as "Bahnelem.dat". The loader keeps whole records only and never more than the table
// holds; a computed position is finite with its declination on the sphere, or there is none.
// The observation (date, time, zone, site) comes from the input's last bytes.

#include "FuzzSupport.h"

#include "app/Objektposition.h"
#include "app/Start.h"
#include "astro/Diagnose.h"

#include <algorithm>
#include <cmath>

using namespace vantiro;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The Kepler iterations' diagnostic lines would fill the log; they are no finding.
    astro::setzeDiagnoseSenke({});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string pfad = fuzz::scratchDir() + kBahnelementDateiName;
    fuzz::writeFile(pfad, {reinterpret_cast<const char*>(data), size});

    VantiroDef& v = V();
    v = VantiroDef{};
    programmVerzeichnisSetzen(v, fuzz::scratchDir());
    bahnelementeLesen(v);
    const std::size_t ganze = std::min(size / kBahnelementBytes, kBahnelementMax);
    VANTIRO_FUZZ_CHECK(static_cast<std::size_t>(v.BahnelementAnzahl) == ganze);
    VANTIRO_FUZZ_CHECK(v.bahnelement(0) == nullptr);
    VANTIRO_FUZZ_CHECK(v.bahnelement(v.BahnelementAnzahl + 1) == nullptr);

    const std::size_t ende = std::min<std::size_t>(size, 16);
    fuzz::Bytes b(data + size - ende, ende);
    v.SystemJahr = 1900 + b.byte() % 201;
    v.SystemMonat = 1 + b.byte() % 12;
    v.SystemTag = 1 + b.byte() % 31;
    v.SystemStunden = static_cast<long double>(b.u32() % 86400000) / 3600000.0L;
    v.Zeitzone = static_cast<int>(b.byte() % 25) - 12;
    v.Sommerzeit = (b.byte() & 1) != 0;
    v.Laenge = static_cast<long double>(static_cast<int>(b.u32() % 648001) - 324000) / 1800.0L;
    v.Breite = static_cast<long double>(static_cast<int>(b.u32() % 324001) - 162000) / 1800.0L;

    // The first few records; the rest decode alike.
    for (int k = 1; k <= std::min<int>(v.BahnelementAnzahl, 4); ++k) {
        const BahnelementFelder f = decodeBahnelement(*v.bahnelement(k));
        VANTIRO_FUZZ_CHECK(f.Name.size() <= kBahnelementNameMax);
        v.KometIndex = static_cast<std::int16_t>(k);
        v.KometRekt = v.KometDekl = v.KometHelligkeit = 123;
        if (ObjektpositionBerechnen()) {
            VANTIRO_FUZZ_CHECK(std::isfinite(v.KometRekt) && std::isfinite(v.KometHelligkeit));
            VANTIRO_FUZZ_CHECK(std::fabs(v.KometDekl) <= 90);
        } else {
            VANTIRO_FUZZ_CHECK(v.KometRekt == 123 && v.KometDekl == 123);
        }
    }
    return 0;
}
