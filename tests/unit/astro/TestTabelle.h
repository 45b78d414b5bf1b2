#pragma once
// Helpers for numeric test tables: each case says wanted, got and the error on failure.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace vantiro::astro::test {

inline std::string zahl(long double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.19Lg", x);
    return buf;
}

// Passes when |got - wanted| <= tol; otherwise names the case and the three figures.
inline ::testing::AssertionResult nahe(const std::string& fall, long double wanted, long double got,
                                       long double tol) {
    const long double err = got - wanted;
    if (std::fabs(err) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << fall << ": wanted " << zahl(wanted) << ", got " << zahl(got) << ", error "
           << zahl(err) << " (tolerance " << zahl(tol) << ")";
}

// Difference of two angles in degrees, folded into -180..180.
inline long double winkelDiff(long double a, long double b) {
    long double d = std::fmod(a - b, 360.0L);
    if (d > 180.0L) {
        d -= 360.0L;
    }
    if (d < -180.0L) {
        d += 360.0L;
    }
    return d;
}

} // namespace vantiro::astro::test
