#pragma once
// The 10-byte x87 double-extended format of the data files: bytes 0..7 the 64-bit significand
// with explicit integer bit (little-endian), bytes 8..9 sign bit and 15-bit exponent (bias 16383).
// Encoded and decoded arithmetically, never by copying memory, so files stay right on a platform
// whose long double is narrower.

#include <array>
#include <cstdint>

namespace vantiro::text {

using Extended80Bytes = std::array<std::uint8_t, 10>;

// Exact for every long double of the x87 format; infinities and NaNs keep their kind and sign.
Extended80Bytes encodeExtended(long double value);

// Never undefined: denormals and pseudo-denormals give their value; the encodings the x87
// treats as invalid (unnormals, pseudo-infinities, pseudo-NaNs) decode as a quiet NaN.
long double decodeExtended(const std::uint8_t* bytes);
inline long double decodeExtended(const Extended80Bytes& bytes) {
    return decodeExtended(bytes.data());
}

} // namespace vantiro::text
