/*
 * Moves numbers between long double and the ten bytes with frexp, ldexp and shifts. Encoding
 * settles NaN, infinity and zero first, since only a finite magnitude other than zero has a
 * meaningful binary exponent, and then scales the rest to a whole 64-bit significand. Decoding
 * rebuilds that integer and scales it back. The sign travels apart from the magnitude, so negative
 * zero keeps it.
 */
#include "text/Extended80.h"

#include <cmath>
#include <limits>

namespace vantiro::text {
namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
// Value of a significand unit when the exponent field is 0: 2^(1 - 16383 - 63).
constexpr int kDenormalShift = kBias - 1 + 63;

// Stores the significand as given, so the caller has to set the integer bit for normal numbers,
// infinities and NaNs.
Extended80Bytes pack(bool negative, unsigned exponent, std::uint64_t significand) {
    Extended80Bytes out{};
    for (int i = 0; i < 8; ++i) {
        out[i] = static_cast<std::uint8_t>(significand >> (8 * i));
    }
    const unsigned top = (negative ? 0x8000U : 0U) | (exponent & 0x7FFFU);
    out[8] = static_cast<std::uint8_t>(top & 0xFF);
    out[9] = static_cast<std::uint8_t>(top >> 8);
    return out;
}

} // namespace

Extended80Bytes encodeExtended(long double value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        // The bit below the integer bit marks the NaN as quiet; its payload is not carried over.
        return pack(negative, 0x7FFF, kIntegerBit | (kIntegerBit >> 1));
    }
    if (std::isinf(value)) {
        return pack(negative, 0x7FFF, kIntegerBit);
    }
    const long double magnitude = std::fabs(value);
    if (magnitude == 0.0L) {
        return pack(negative, 0, 0);
    }
    int e = 0;
    const long double m = std::frexp(magnitude, &e); // magnitude = m * 2^e, m in [0.5, 1)
    // frexp's m lies in [0.5, 1) but the format counts from [1, 2), hence the minus one: 1.0 is
    // 0.5 * 2^1, giving field 16383 and significand 2^63.
    const int biased = e - 1 + kBias;
    if (biased <= 0) {
        // Below 2^-16382 no normal exponent field is left, so the value is counted in fixed units
        // of 2^-16445.
        const auto significand = static_cast<std::uint64_t>(std::ldexp(magnitude, kDenormalShift));
        return pack(negative, 0, significand);
    }
    const auto significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
    return pack(negative, static_cast<unsigned>(biased), significand);
}

long double decodeExtended(const std::uint8_t* bytes) {
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) {
        significand = (significand << 8) | bytes[i];
    }
    const unsigned top = static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000U) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFU);
    const bool integerBit = (significand & kIntegerBit) != 0;

    long double magnitude = 0.0L;
    if (exponent == 0x7FFF) {
        if (!integerBit) {
            magnitude = std::numeric_limits<long double>::quiet_NaN();
        } else if ((significand & ~kIntegerBit) == 0) {
            magnitude = std::numeric_limits<long double>::infinity();
        } else {
            magnitude = std::numeric_limits<long double>::quiet_NaN();
        }
    } else if (exponent == 0) {
        // Field 0 has the same scale as field 1, so a set integer bit needs no case of its own
        // here.
        magnitude = std::ldexp(static_cast<long double>(significand), -kDenormalShift);
    } else if (!integerBit) {
        magnitude = std::numeric_limits<long double>::quiet_NaN();
    } else {
        magnitude = std::ldexp(static_cast<long double>(significand), exponent - kBias - 63);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace vantiro::text
