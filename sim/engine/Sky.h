#pragma once
// The little astronomy the simulated telescope needs: sidereal time, precession of catalogue
// positions to the date, and the horizontal position of a star. Mean values, no nutation or
// refraction: the telescope's own display works to the arc minute.

#include "sim/engine/SimClock.h"

namespace vantiro::sim {

struct Equatorial {
    double raHours = 0; // 0..24
    double decDeg = 0;  // -90..+90
};

struct Horizontal {
    double azimuthDeg = 0;  // from north through east, 0..360
    double altitudeDeg = 0; // above the horizon
};

double julianDay(SimTime t);
// Greenwich mean sidereal time in hours 0..24.
double greenwichSiderealHours(SimTime t);
// Local sidereal time for a longitude counted westward, in hours 0..24.
double localSiderealHours(SimTime t, double longitudeWestDeg);
// Mean J2000 position carried to the equinox of `t` (rigorous precession angles).
Equatorial precessFromJ2000(Equatorial j2000, SimTime t);
Horizontal toHorizontal(Equatorial eq, double localSiderealHours, double latitudeDeg);
Equatorial toEquatorial(Horizontal h, double localSiderealHours, double latitudeDeg);
// Great-circle distance in degrees.
double separationDeg(Equatorial a, Equatorial b);
double wrapHours(double hours);

} // namespace vantiro::sim
