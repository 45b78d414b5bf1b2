#include "astro/MOOLIB.h"

#include "astro/MATLIB.h"
#include "astro/TIMLIB.h"

#include <cmath>

namespace vantiro::astro {

namespace {

// The full circle and the arcseconds per radian of this theory.
constexpr long double kPi2 = 6.283185307L;
constexpr long double kArcs = 206264.8062L;

} // namespace

RektDekl MOONRADEC(long double T) {
    const long double L0 = FRACPART(0.606433L + 1336.855225L * T); // revolutions
    const long double l = kPi2 * FRACPART(0.374897L + 1325.552410L * T);
    const long double ls = kPi2 * FRACPART(0.993133L + 99.997361L * T);
    const long double D = kPi2 * FRACPART(0.827361L + 1236.853086L * T);
    const long double F = kPi2 * FRACPART(0.259086L + 1342.227825L * T);

    const long double DL = 22640.0L * sinR(l) - 4586.0L * sinR(l - 2.0L * D) +
                           2370.0L * sinR(2.0L * D) + 769.0L * sinR(2.0L * l) - 668.0L * sinR(ls) -
                           412.0L * sinR(2.0L * F) - 212.0L * sinR(2.0L * l - 2.0L * D) -
                           206.0L * sinR(l + ls - 2.0L * D) + 192.0L * sinR(l + 2.0L * D) -
                           165.0L * sinR(ls - 2.0L * D) - 125.0L * sinR(D) - 110.0L * sinR(l + ls) +
                           148.0L * sinR(l - ls) - 55.0L * sinR(2.0L * F - 2.0L * D);

    const long double S = F + (DL + 412.0L * sinR(2.0L * F) + 541.0L * sinR(ls)) / kArcs;
    const long double h = F - 2.0L * D;
    const long double N = -526.0L * sinR(h) + 44.0L * sinR(l + h) - 31.0L * sinR(h - l) -
                          23.0L * sinR(ls + h) + 11.0L * sinR(h - ls) - 25.0L * sinR(F - 2.0L * l) +
                          21.0L * sinR(F - l);

    const long double lambda = kPi2 * FRACPART(L0 + DL / 1296000.0L);
    const long double beta = (18520.0L * sinR(S) + N) / kArcs;

    const SinCos b = sinCos(beta);
    const SinCos la = sinCos(lambda);
    const long double x = b.c * la.c;
    const long double v = b.c * la.s;
    const long double w = b.s;
    const long double y = 0.91748L * v - 0.39778L * w;
    const long double z = 0.39778L * v + 0.91748L * w;
    const long double rho = std::sqrt(1.0L - z * z);

    RektDekl r;
    r.Dekl = (360.0L / kPi2) * std::atan(z / rho);
    r.Rekt = (48.0L / kPi2) * std::atan(y / (x + rho));
    if (r.Rekt < 0) {
        r.Rekt = r.Rekt + 24.0L;
    }
    return r;
}

} // namespace vantiro::astro
