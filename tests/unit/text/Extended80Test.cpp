/*
 * These tests check the conversion between long double and the ten-byte extended format, stored
 * low byte first. Fixed byte patterns pin the layout in both directions, and a round trip then
 * covers the extremes of the range. Infinities, NaNs and invalid patterns come last, because a
 * decoder fed from raw bytes can meet them too. The comparisons expect long double itself to have
 * this format's precision and range.
 */
#include "text/Extended80.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vantiro::text {
namespace {

// Bytes that are not listed stay zero. The list must not be longer than the array, as the loop
// does not check.
Extended80Bytes bytes(std::initializer_list<int> b) {
    Extended80Bytes out{};
    std::size_t i = 0;
    for (int v : b) {
        out[i++] = static_cast<std::uint8_t>(v);
    }
    return out;
}

TEST(Extended80, SettingsFileValuesEncodeExactly) {
    // Worked example: 10 is 1.25 * 2^3, so the top significand byte is 0xA0 and the exponent 16383
    // + 3 = 0x4002. The sign bit makes that 0xC002, stored as 02 C0.
    const struct {
        long double value;
        Extended80Bytes wanted;
    } cases[] = {
        {-10.0L, bytes({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x02, 0xC0})},
        {53.6L, bytes({0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0xD6, 0x04, 0x40})},
        {1.0L, bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {0.0L, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {-0.0L, bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeExtended(c.value), c.wanted) << static_cast<double>(c.value);
        const long double back = decodeExtended(c.wanted);
        EXPECT_EQ(back, c.value);
        // -0.0 and 0.0 compare equal, so only the sign bit tells them apart.
        EXPECT_EQ(std::signbit(back), std::signbit(c.value));
    }
}

TEST(Extended80, RoundTripsAcrossTheRange) {
    using lim = std::numeric_limits<long double>;
    // Several of these, such as -1e-4000, are too small for a double, so a detour through double
    // would lose them.
    const long double values[] = {lim::max(),     lim::min(),         lim::denorm_min(),
                                  lim::min() / 3, -lim::denorm_min(), 1.0L / 3.0L,
                                  6.283185307L,   -1e-4000L,          2451545.0L,
                                  lim::lowest(),  lim::epsilon()};
    for (long double v : values) {
        EXPECT_EQ(decodeExtended(encodeExtended(v)), v) << static_cast<double>(v);
    }
}

TEST(Extended80, SpecialValuesKeepTheirKind) {
    using lim = std::numeric_limits<long double>;
    EXPECT_EQ(encodeExtended(lim::infinity()), bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}));
    EXPECT_EQ(encodeExtended(-lim::infinity()), bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}));
    // A NaN is unequal even to itself, hence isnan instead of a comparison.
    EXPECT_TRUE(std::isnan(decodeExtended(encodeExtended(lim::quiet_NaN()))));
    EXPECT_EQ(decodeExtended(bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F})), lim::infinity());
    EXPECT_EQ(decodeExtended(bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF})), -lim::infinity());
}

TEST(Extended80, InvalidEncodingsDecodeWithoutUndefinedBehaviour) {
    // Where nan is set, value is ignored. The pseudo-denormal has exponent 0 but its integer bit
    // set; it counts as exponent 1 and so equals the smallest normal number.
    const struct {
        const char* what;
        Extended80Bytes in;
        bool nan;
        long double value;
    } cases[] = {
        {"unnormal (integer bit clear)", bytes({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F}), true, 0},
        {"pseudo-infinity", bytes({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}), true, 0},
        {"pseudo-NaN", bytes({1, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}), true, 0},
        {"signalling NaN", bytes({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}), true, 0},
        {"pseudo-denormal", bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0x00}), false,
         std::numeric_limits<long double>::min()},
        {"denormal", bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), false,
         std::numeric_limits<long double>::denorm_min()},
        {"all ones", bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}), true, 0},
    };
    for (const auto& c : cases) {
        const long double got = decodeExtended(c.in);
        if (c.nan) {
            EXPECT_TRUE(std::isnan(got)) << c.what;
        } else {
            EXPECT_EQ(got, c.value) << c.what;
        }
    }
}

} // namespace
} // namespace vantiro::text
