// Reference figures from J. Meeus, "Astronomical Algorithms" (2nd ed.): examples 12.a/12.b
// (sidereal time), 13.b (horizontal coordinates of Venus from Washington) and 21.b
// (precession of theta Persei, with the book's proper motion taken out).
#include "sim/engine/Sky.h"

#include <gtest/gtest.h>

namespace vantiro::sim {
namespace {

constexpr double kArcsec = 1.0 / 3600.0;

TEST(Sky, SiderealTimeMatchesMeeus) {
    struct Case {
        SimTime t;
        double wantHours;
        double tolSeconds;
    } cases[] = {
        {utcTime(1987, 4, 10), 13 + 10.0 / 60 + 46.3668 / 3600, 0.01},
        {utcTime(1987, 4, 10, 19, 21, 0), 8 + 34.0 / 60 + 57.0896 / 3600, 0.01},
        {utcTime(2000, 1, 1, 12, 0, 0), 18.697374558, 0.01},
    };
    for (const auto& c : cases) {
        double got = greenwichSiderealHours(c.t);
        EXPECT_NEAR(got, c.wantHours, c.tolSeconds / 3600)
            << "wanted " << c.wantHours << " got " << got;
    }
}

TEST(Sky, HorizontalPositionMatchesMeeus) {
    // Venus 1987 April 10, 19:21 UT, from 38d55'17" N, 77d03'56" W. The book uses apparent
    // sidereal time; the mean time used here shifts the hour angle by about 3.5".
    Equatorial venus{23 + 9.0 / 60 + 16.641 / 3600, -(6 + 43.0 / 60 + 11.61 / 3600)};
    double lst = localSiderealHours(utcTime(1987, 4, 10, 19, 21, 0), 77 + 3.0 / 60 + 56.0 / 3600);
    Horizontal h = toHorizontal(venus, lst, 38 + 55.0 / 60 + 17.0 / 3600);
    EXPECT_NEAR(h.azimuthDeg, 68.0337 + 180.0, 6 * kArcsec); // the book counts from south
    EXPECT_NEAR(h.altitudeDeg, 15.1249, 6 * kArcsec);
}

TEST(Sky, PrecessionMatchesMeeus) {
    Equatorial j2000{2 + 44.0 / 60 + 11.986 / 3600, 49 + 13.0 / 60 + 42.48 / 3600};
    // 2028 Nov 13.19; proper motion over 28.867 years removed from the book's result.
    SimTime t = utcTime(2028, 11, 13, 4, 33, 36);
    Equatorial got = precessFromJ2000(j2000, t);
    double wantRa = 2 + 46.0 / 60 + (11.331 - 0.03425 * 28.867) / 3600;
    double wantDec = 49 + 20.0 / 60 + (54.54 + 0.0895 * 28.867) / 3600;
    EXPECT_NEAR(got.raHours, wantRa, 0.05 / 3600);
    EXPECT_NEAR(got.decDeg, wantDec, 1.0 * kArcsec);
}

} // namespace
} // namespace vantiro::sim
