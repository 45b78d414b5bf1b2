#include "astro/PNULIB.h"

namespace vantiro::astro {

namespace {

Matrix33 praezession(long double T1, long double T2) {
    const long double dT = T2 - T1;
    // Pi, pi and p in degrees; the series terms are arcseconds.
    const long double Pi = 174.876383889L + ((3289.4789L + 0.60622L * T1) * T1 +
                                             (-869.8089L - 0.50491L * T1 + 0.03536L * dT) * dT) /
                                                3600.0L;
    const long double pi = (47.0029L - (0.06603L - 0.000598L * T1) * T1 +
                            (-0.03302L + 0.000598L * T1 + 0.00006L * dT) * dT) *
                           dT / 3600.0L;
    const long double p = (5029.0966L + (2.22226L - 0.000042L * T1) * T1 +
                           (1.11113L - 0.000042L * T1 - 0.000006L * dT) * dT) *
                          dT / 3600.0L;
    const SinCos a1 = sinCosD(Pi + p);
    const SinCos a2 = sinCosD(pi);
    const SinCos a3 = sinCosD(Pi);
    const long double c1 = a1.c, s1 = a1.s;
    const long double c2 = a2.c, s2 = a2.s;
    const long double c3 = a3.c, s3 = a3.s;
    Matrix33 a;
    a[0] = {c1 * c3 + s1 * c2 * s3, c1 * s3 - s1 * c2 * c3, -s1 * s2};
    a[1] = {s1 * c3 - c1 * c2 * s3, s1 * s3 + c1 * c2 * c3, c1 * s2};
    a[2] = {s2 * s3, -s2 * c3, c2};
    return a;
}

} // namespace

Matrix33 PRECMAT(long double T1, long double T2) {
    // Most elements are referred to J2000 already: that matrix is worked out once (by the same
    // formulas, so it is the same to the last bit; rounding leaves it a hair off the unit
    // matrix).
    if (T1 == 0 && T2 == 0) {
        static const Matrix33 kJ2000 = praezession(0.0L, 0.0L);
        return kJ2000;
    }
    return praezession(T1, T2);
}

} // namespace vantiro::astro
