#pragma once
// Rounding of long double to whole numbers without the x87 control word: truncl and every
// conversion to an integer switch its rounding mode twice, and each switch stalls the pipeline
// for longer than a whole sine takes.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vantiro::astro {

namespace detail {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");

// Adding 1.5 * 2^63 leaves no bits below the units: the sum is x rounded to the nearest whole
// number (ties to even) plus 1.5 * 2^63, exactly, for |x| < 2^62.
inline constexpr long double kRunden = 0x1.8p63L;
inline constexpr long double kRundenGrenze = 0x1p62L;

} // namespace detail

// x rounded to the nearest whole number, plus 1.5 * 2^63 (|x| < 2^62).
inline long double verschobenGerundet(long double x) {
    return x + detail::kRunden;
}

// The low bits of that whole number (the x87 format stores the significand first), so also of
// negative ones modulo a power of two. Cheaper than converting the whole number to an integer.
inline unsigned untereBits(long double verschoben) {
    std::uint64_t m;
    std::memcpy(&m, &verschoben, sizeof m);
    return static_cast<unsigned>(m);
}

// x rounded to the nearest whole number (ties to even); exact for |x| < 2^62.
inline long double naechsteGanze(long double x) {
    return verschobenGerundet(x) - detail::kRunden;
}

// x truncated toward zero: the same value as std::truncl, also the sign of a zero.
inline long double abschneiden(long double x) {
    const long double a = std::fabs(x);
    if (!(a < detail::kRundenGrenze)) { // whole already, or NaN
        return std::truncl(x);
    }
    long double n = naechsteGanze(a);
    if (n > a) {
        n = n - 1.0L;
    }
    return std::signbit(x) ? -n : n;
}

// A whole number |x| < 2^53 as an integer. The way through double is exact for these and
// converts with an SSE instruction, which needs no switch of rounding mode.
inline std::int64_t alsGanzzahl(long double ganz) {
    return static_cast<std::int64_t>(static_cast<double>(ganz));
}

} // namespace vantiro::astro
