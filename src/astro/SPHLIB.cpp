/*
 * Supplies the rotations that place an orbit in space: ORBMAT orients the orbit plane in the
 * ecliptic, and ECLTOEQU turns an ecliptic vector to the equator.
 */
#include "astro/SPHLIB.h"

namespace vantiro::astro {

Vektor3 ECLTOEQU(const Vektor3& v, long double T) {
    const long double eps = SCHIEFEGRAD(T);
    // Every comet position turns to the equator of J2000: its obliquity is worked out once.
    static const SinCos kJ2000 = sinCosD(23.43929111L);
    // SCHIEFEGRAD(0) is exactly 23.43929111, so both branches agree only while the two constants
    // stay equal.
    const SinCos e = T == 0 ? kJ2000 : sinCosD(eps);
    const long double c = e.c;
    const long double s = e.s;
    return {v.x, c * v.y - s * v.z, s * v.y + c * v.z};
}

Matrix33 ORBMAT(long double Knoten, long double Inklination, long double Perihelargument) {
    const SinCos O = sinCosD(Knoten);
    const SinCos I = sinCosD(Inklination);
    const SinCos w = sinCosD(Perihelargument);
    const long double cO = O.c, sO = O.s;
    const long double ci = I.c, si = I.s;
    const long double cw = w.c, sw = w.s;
    Matrix33 a;
    // Rotations by the argument of perihelion about z, the inclination about x, then the node
    // about z.
    a[0] = {cw * cO - sw * ci * sO, -sw * cO - cw * ci * sO, si * sO};
    a[1] = {cw * sO + sw * ci * cO, -sw * sO + cw * ci * cO, -si * cO};
    a[2] = {sw * si, cw * si, ci};
    return a;
}

} // namespace vantiro::astro
