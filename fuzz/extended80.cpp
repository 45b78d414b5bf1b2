// The 10-byte x87 extended codec of both data files: any 10 bytes decode without undefined
// behaviour, what decodes encodes back to bytes that decode to the same value, and a canonical
// encoding comes back byte for byte. Where long double is the x87 format itself, the decoded
// value is the one the hardware reads from those bytes.

#include "FuzzSupport.h"

#include "text/Extended80.h"

#include <cfloat>
#include <cmath>

using namespace vantiro;

namespace {

bool gleich(long double a, long double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 10) {
        return 0;
    }
    text::Extended80Bytes bytes{};
    std::memcpy(bytes.data(), data, 10);
    const long double wert = text::decodeExtended(bytes);
    const text::Extended80Bytes wieder = text::encodeExtended(wert);
    VANTIRO_FUZZ_CHECK(gleich(text::decodeExtended(wieder), wert));
    VANTIRO_FUZZ_CHECK(text::encodeExtended(text::decodeExtended(wieder)) == wieder);

    const int exponent = (bytes[9] & 0x7F) << 8 | bytes[8];
    const bool ganzbit = (bytes[7] & 0x80) != 0;
    // Canonical: the integer bit is set exactly for a non-zero exponent, and a NaN is not asked
    // to keep its payload.
    const bool kanonisch = exponent == 0 ? !ganzbit : ganzbit && !std::isnan(wert);
    if (kanonisch) {
        VANTIRO_FUZZ_CHECK(wieder == bytes);
    }
#if LDBL_MANT_DIG == 64
    if (kanonisch || (exponent == 0 && ganzbit)) {
        long double hardware = 0;
        std::memcpy(&hardware, bytes.data(), 10);
        VANTIRO_FUZZ_CHECK(gleich(hardware, wert));
    }
#endif

    // The other way: a long double from the input's next bytes, encoded and decoded.
    if (size >= 20) {
        text::Extended80Bytes zweite{};
        std::memcpy(zweite.data(), data + 10, 10);
        const long double x = text::decodeExtended(zweite);
        VANTIRO_FUZZ_CHECK(gleich(text::decodeExtended(text::encodeExtended(x)), x));
    }
    return 0;
}
