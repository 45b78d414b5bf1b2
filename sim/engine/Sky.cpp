/*
 * Converts between the coordinate systems the telescope uses, as plain functions without shared
 * state. Time enters as a SimTime, becomes a Julian day and from there sidereal time or precession
 * angles. The horizontal conversions take the local sidereal time ready-made, and going there and
 * back needs the same sidereal time and latitude both ways. Right ascension is in hours and other
 * angles in degrees at the interfaces, while the trigonometry inside runs in radians.
 */
#include "sim/engine/Sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantiro::sim {
namespace {
constexpr double kRad = std::numbers::pi / 180.0;
}

double wrapHours(double hours) {
    // fmod keeps the sign of its input, so -1 stays -1 and needs the added 24 to become 23.
    double h = std::fmod(hours, 24.0);
    return h < 0 ? h + 24.0 : h;
}

double julianDay(SimTime t) {
    double seconds = std::chrono::duration<double>(t.time_since_epoch()).count();
    // A Julian day begins at noon, hence the half: the Unix epoch, a midnight, gives 2440587.5.
    return seconds / 86400.0 + 2440587.5;
}

double greenwichSiderealHours(SimTime t) {
    double d = julianDay(t) - 2451545.0;
    return wrapHours(18.697374558 + 24.06570982441908 * d);
}

double localSiderealHours(SimTime t, double longitudeWestDeg) {
    // Fifteen degrees make one hour, and places to the west lag behind: 75 degrees west is 5 hours
    // less than Greenwich.
    return wrapHours(greenwichSiderealHours(t) - longitudeWestDeg / 15.0);
}

Equatorial precessFromJ2000(Equatorial j2000, SimTime t) {
    // Julian centuries since J2000, negative for earlier dates.
    double T = (julianDay(t) - 2451545.0) / 36525.0;
    double arcsec = kRad / 3600.0;
    double zeta = (2306.2181 * T + 0.30188 * T * T + 0.017998 * T * T * T) * arcsec;
    double z = (2306.2181 * T + 1.09468 * T * T + 0.018203 * T * T * T) * arcsec;
    double theta = (2004.3109 * T - 0.42665 * T * T - 0.041833 * T * T * T) * arcsec;
    double a0 = j2000.raHours * 15.0 * kRad;
    double d0 = j2000.decDeg * kRad;
    // The rotated direction as three rectangular components: the right ascension is shifted by
    // zeta, the axis tilted by theta, and z is added once atan2 has found the new angle in its
    // proper quadrant.
    double A = std::cos(d0) * std::sin(a0 + zeta);
    double B =
        std::cos(theta) * std::cos(d0) * std::cos(a0 + zeta) - std::sin(theta) * std::sin(d0);
    double C =
        std::sin(theta) * std::cos(d0) * std::cos(a0 + zeta) + std::cos(theta) * std::sin(d0);
    Equatorial out;
    out.raHours = wrapHours((std::atan2(A, B) + z) / kRad / 15.0);
    // Rounding can push the sine just past 1 near a pole, where asin would return NaN.
    out.decDeg = std::asin(std::clamp(C, -1.0, 1.0)) / kRad;
    return out;
}

Horizontal toHorizontal(Equatorial eq, double lst, double latitudeDeg) {
    double H = (lst - eq.raHours) * 15.0 * kRad;
    double d = eq.decDeg * kRad;
    double phi = latitudeDeg * kRad;
    double sinAlt = std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(H);
    Horizontal out;
    out.altitudeDeg = std::asin(std::clamp(sinAlt, -1.0, 1.0)) / kRad;
    // The minus sign makes a star west of the meridian, with a positive hour angle, come out on
    // the western side. atan2 gives -180 to +180, so -90 becomes 270 in the next step.
    double az = std::atan2(-std::cos(d) * std::sin(H),
                           std::sin(d) * std::cos(phi) - std::cos(d) * std::sin(phi) * std::cos(H));
    out.azimuthDeg = std::fmod(az / kRad + 360.0, 360.0);
    return out;
}

Equatorial toEquatorial(Horizontal h, double lst, double latitudeDeg) {
    double alt = h.altitudeDeg * kRad;
    double az = h.azimuthDeg * kRad;
    double phi = latitudeDeg * kRad;
    double sinDec = std::sin(phi) * std::sin(alt) + std::cos(phi) * std::cos(alt) * std::cos(az);
    double dec = std::asin(std::clamp(sinDec, -1.0, 1.0));
    // Hour angle from the same triangle: azimuth counted from north through east.
    double H =
        std::atan2(-std::sin(az) * std::cos(alt),
                   std::cos(phi) * std::sin(alt) - std::sin(phi) * std::cos(alt) * std::cos(az));
    return {wrapHours(lst - H / kRad / 15.0), dec / kRad};
}

double separationDeg(Equatorial a, Equatorial b) {
    double a1 = a.raHours * 15.0 * kRad, d1 = a.decDeg * kRad;
    double a2 = b.raHours * 15.0 * kRad, d2 = b.decDeg * kRad;
    double c = std::sin(d1) * std::sin(d2) + std::cos(d1) * std::cos(d2) * std::cos(a1 - a2);
    // For two equal positions the sum may round to slightly above 1, and the clamp then yields 0
    // instead of NaN.
    return std::acos(std::clamp(c, -1.0, 1.0)) / kRad;
}

} // namespace vantiro::sim
