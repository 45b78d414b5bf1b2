// The CP1252 <-> UTF-8 codec: every CP1252 text comes back byte for byte through UTF-8, and
// whatever UTF-8 (or not) goes in, the CP1252 text has at most one byte per input byte and
// gives valid UTF-8 again.

#include "FuzzSupport.h"

#include "text/Cp1252.h"

using namespace vantiro;

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool gueltigesUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            const auto f = static_cast<unsigned char>(s[i + k]);
            if ((f & 0xC0) != 0x80) {
                return false;
            }
            cp = cp << 6 | (f & 0x3F);
        }
        const std::uint32_t kleinste[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kleinste[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += n + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view eingabe(reinterpret_cast<const char*>(data), size);

    const std::string utf8 = text::toUtf8(eingabe);
    VANTIRO_FUZZ_CHECK(gueltigesUtf8(utf8));
    VANTIRO_FUZZ_CHECK(text::toCp1252(utf8) == eingabe);

    const std::string cp = text::toCp1252(eingabe);
    VANTIRO_FUZZ_CHECK(cp.size() <= eingabe.size());
    VANTIRO_FUZZ_CHECK(gueltigesUtf8(text::toUtf8(cp)));
    if (gueltigesUtf8(eingabe)) {
        // Valid UTF-8 keeps one character per character: each becomes itself or "?".
        std::size_t zeichen = 0;
        for (unsigned char c : eingabe) {
            zeichen += (c & 0xC0) != 0x80;
        }
        VANTIRO_FUZZ_CHECK(cp.size() == zeichen);
    }
    return 0;
}
