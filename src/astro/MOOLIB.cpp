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

    // Every argument of the series is a sum of whole multiples of l, ls, D and F, so their four
    // sines and cosines give all terms by the addition theorem.
    const SinCos sl = sinCos(l);
    const SinCos sls = sinCos(ls);
    const SinCos sD = sinCos(D);
    const SinCos sF = sinCos(F);
    const SinCos s2l = doppelt(sl);
    const SinCos s2D = doppelt(sD);
    const SinCos s2F = doppelt(sF);
    const SinCos lm2D = differenz(sl, s2D); // l - 2D

    const long double DL =
        22640.0L * sl.s - 4586.0L * lm2D.s + 2370.0L * s2D.s + 769.0L * s2l.s - 668.0L * sls.s -
        412.0L * s2F.s - 212.0L * differenz(s2l, s2D).s - 206.0L * summe(lm2D, sls).s +
        192.0L * summe(sl, s2D).s - 165.0L * differenz(sls, s2D).s - 125.0L * sD.s -
        110.0L * summe(sl, sls).s + 148.0L * differenz(sl, sls).s - 55.0L * differenz(s2F, s2D).s;

    const long double S = F + (DL + 412.0L * s2F.s + 541.0L * sls.s) / kArcs;
    const SinCos h = differenz(sF, s2D); // F - 2D
    const long double N = -526.0L * h.s + 44.0L * summe(sl, h).s - 31.0L * differenz(h, sl).s -
                          23.0L * summe(sls, h).s + 11.0L * differenz(h, sls).s -
                          25.0L * differenz(sF, s2l).s + 21.0L * differenz(sF, sl).s;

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
    r.Dekl = (360.0L / kPi2) * arctan(z / rho);
    r.Rekt = (48.0L / kPi2) * arctan(y / (x + rho));
    if (r.Rekt < 0) {
        r.Rekt = r.Rekt + 24.0L;
    }
    return r;
}

} // namespace vantiro::astro
