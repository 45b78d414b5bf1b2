#pragma once
// Kepler orbits around the Sun: Kepler's equation for ellipses and hyperbolas, a universal
// series for (near-)parabolic orbits, and heliocentric state vectors in ecliptic coordinates.
// Times T0, T are Julian centuries since J2000; positions in AU, velocities in AU per day.
// Iterations that reach their limit write " Konvergenzprobleme in <routine>" to the diagnostic
// sink (astro/Diagnose.h) and return their last iterate. No argument is checked: valid
// elements have q > 0, a > 0, e < 1 for ellipses and e > 1 for hyperbolas.

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"

namespace vantiro::astro {

// Gaussian gravitational constant (the Sun's GM is k^2 in AU^3 per day^2).
inline constexpr long double kGauss = 0.01720209895L;

// Position and velocity in the orbit plane: x toward perihelion, y in the direction of motion.
struct Bahnebene {
    long double x = 0, y = 0;   // AU
    long double vx = 0, vy = 0; // AU per day
};

// Heliocentric ecliptic position and velocity, of the equinox of the orientation matrix.
struct Zustand {
    Vektor3 r; // AU
    Vektor3 v; // AU per day
};

// The three series c1, c2, c3 of the universal variable.
struct CReihe {
    long double c1 = 0, c2 = 0, c3 = 0;
};

// Eccentric anomaly in degrees (0 <= E < 360, approximately) for the mean anomaly M in
// degrees (any value) and 0 <= e < 1.
long double ECCANOM(long double M, long double e);

// Hyperbolic anomaly (radians, signed) for the hyperbolic mean anomaly MH (radians) and e > 1.
long double HYPANOM(long double MH, long double e);

// Elliptic orbit: M in degrees, a in AU.
Bahnebene ELLPOS(long double M, long double a, long double e);

// Hyperbolic orbit with perihelion time T0; a in AU (its sign is ignored).
Bahnebene HYPPOS(long double T0, long double T, long double a, long double e);

// Parabolic and near-parabolic orbit with perihelion time T0 and perihelion distance q (AU).
Bahnebene PARAB(long double T0, long double T, long double q, long double e);

// c1 = sum (-x)^j/(2j+1)!, c2 = sum (-x)^j/(2j+2)!, c3 = sum (-x)^j/(2j+3)!. Where the terms
// overflow before they fall (x of some 1e8 and more), all three are NaN.
CReihe CSERIES(long double x);

// Any orbit type from perihelion time T0, perihelion distance q (AU) and e.
Zustand ORBITPOS(long double T0, long double T, long double q, long double e, const Matrix33& PQR);

// Ellipse from mean anomaly M (degrees), semi-major axis a (AU) and e.
Zustand MEANORBIT(long double M, long double a, long double e, const Matrix33& PQR);

} // namespace vantiro::astro
