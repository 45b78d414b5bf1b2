// The Minor Planet Center's element lines as vantiro-elements import reads them: any bytes as a
// file, cut into lines by the line reader (with a buffer the input's first byte sizes), each line
// recognised and decoded. The reader gives every line of the file in order, without its end,
// cut to the buffer where it is longer; a decoded line gives a record whose name the panel reads
// and whose fields decode back as they were encoded.

#include "FuzzSupport.h"

#include "app/Bahnelement.h"
#include "tools/elements/MpcZeile.h"
#include "tools/elements/ZeilenLeser.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <vector>

using namespace vantiro;
using namespace vantiro::elements;

namespace {

// The lines of `text` as the file holds them: split at "\n", one "\r" before it dropped.
std::vector<std::string_view> stuecke(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        out.push_back(text.substr(0, nl));
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    }
    return out;
}

bool innerhalb(std::string_view teil, std::string_view ganz) {
    return teil.empty() ||
           (teil.data() >= ganz.data() && teil.data() + teil.size() <= ganz.data() + ganz.size());
}

void zeileDecodieren(std::string_view zeile) {
    const std::optional<Format> format = formatErkennen(zeile);
    std::string grund;
    std::optional<MpcBahn> bahn;
    for (const Format f : {Format::Kometen, Format::Kleinplaneten}) {
        grund.clear();
        bahn = f == Format::Kometen ? kometZeile(zeile, grund) : kleinplanetZeile(zeile, grund);
        VANTIRO_FUZZ_CHECK(bahn.has_value() == grund.empty());
        if (!bahn) {
            continue;
        }
        VANTIRO_FUZZ_CHECK(innerhalb(bahn->kennung, zeile) && innerhalb(bahn->name, zeile));
        const BahnelementFelder felder = bahnelement(*bahn);
        VANTIRO_FUZZ_CHECK(felder.Name.size() <= kBahnelementNameMax);
        ungueltigGrund(felder, *bahn);
        const BahnelementFelder zurueck = decodeBahnelement(encodeBahnelement(felder));
        VANTIRO_FUZZ_CHECK(zurueck.Name == felder.Name);
        for (const auto& [a, b] : {std::pair{zurueck.Exzentrizitaet, felder.Exzentrizitaet},
                                   std::pair{zurueck.PerihelDistanz, felder.PerihelDistanz},
                                   std::pair{zurueck.Inklination, felder.Inklination}}) {
            VANTIRO_FUZZ_CHECK(a == b || (std::isnan(a) && std::isnan(b)));
        }
    }
    (void)format;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Bytes b(data, size);
    const std::size_t puffer = 8 + b.byte() % 250;
    const std::string_view text = b.rest();
    const std::string pfad = fuzz::scratchDir() + "CometEls.txt";
    fuzz::writeFile(pfad, text);
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    VANTIRO_FUZZ_CHECK(fd >= 0);

    const std::vector<std::string_view> erwartet = stuecke(text);
    ZeilenLeser leser(fd, puffer);
    std::string_view zeile;
    bool zuLang = false;
    std::size_t n = 0;
    while (leser.naechste(zeile, zuLang)) {
        VANTIRO_FUZZ_CHECK(n < erwartet.size());
        const std::string_view stueck = erwartet[n++];
        VANTIRO_FUZZ_CHECK(zuLang == (stueck.size() >= puffer));
        if (zuLang) {
            VANTIRO_FUZZ_CHECK(zeile.size() == puffer && stueck.substr(0, puffer) == zeile);
        } else {
            VANTIRO_FUZZ_CHECK(
                zeile == (stueck.ends_with('\r') ? stueck.substr(0, stueck.size() - 1) : stueck));
        }
        zeileDecodieren(zeile);
    }
    ::close(fd);
    VANTIRO_FUZZ_CHECK(n == erwartet.size());
    VANTIRO_FUZZ_CHECK(leser.gelesen() == text.size());
    return 0;
}
