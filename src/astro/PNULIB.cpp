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

long double SCHIEFEGRAD(long double T) {
    return 23.43929111L - (46.815L + (0.00059L - 0.001813L * T) * T) * T / 3600.0L;
}

namespace {

// Rotation of the coordinate axes about x by `grad` degrees (equatorial to ecliptic for the
// obliquity).
Matrix33 umX(long double grad) {
    const SinCos a = sinCosD(grad);
    return {{{1, 0, 0}, {0, a.c, a.s}, {0, -a.s, a.c}}};
}

// The same about z.
Matrix33 umZ(long double grad) {
    const SinCos a = sinCosD(grad);
    return {{{a.c, a.s, 0}, {-a.s, a.c, 0}, {0, 0, 1}}};
}

Matrix33 mal(const Matrix33& A, const Matrix33& B) {
    Matrix33 c{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            c[i][j] = A[i][0] * B[0][j] + A[i][1] * B[1][j] + A[i][2] * B[2][j];
        }
    }
    return c;
}

RektDekl richtung(const Vektor3& v) {
    const Polar p = CARTOPOL(v.x, v.y, v.z);
    RektDekl r{p.phi / 15.0L, p.theta};
    if (r.Rekt >= 24.0L) { // 360 degrees less a rounding
        r.Rekt -= 24.0L;
    }
    return r;
}

} // namespace

Matrix33 PRECMATEQU(long double T1, long double T2) {
    // Equator of T1 -> ecliptic of T1 -> ecliptic of T2 -> equator of T2.
    return mal(umX(-SCHIEFEGRAD(T2)), mal(PRECMAT(T1, T2), umX(SCHIEFEGRAD(T1))));
}

Nutation NUTATION(long double T) {
    // Longitudes of the Moon's ascending node, of the Sun and of the Moon, degrees.
    const long double knoten = 125.04452L - 1934.136261L * T;
    const long double sonne = 280.4665L + 36000.7698L * T;
    const long double mond = 218.3165L + 481267.8813L * T;
    const SinCos n1 = sinCosD(knoten), n2 = sinCosD(2 * knoten);
    const SinCos s2 = sinCosD(2 * sonne), m2 = sinCosD(2 * mond);
    return {-17.20L * n1.s - 1.32L * s2.s - 0.23L * m2.s + 0.21L * n2.s,
            9.20L * n1.c + 0.57L * s2.c + 0.10L * m2.c - 0.09L * n2.c};
}

Matrix33 NUTMATEQU(long double T) {
    const Nutation n = NUTATION(T);
    const long double eps = SCHIEFEGRAD(T);
    // Mean equator -> mean ecliptic, along it by delta psi, back to the true equator.
    return mal(umX(-(eps + n.SchiefeBogensekunden / 3600.0L)),
               mal(umZ(-n.LaengeBogensekunden / 3600.0L), umX(eps)));
}

RektDekl J2000ZUDATUM(const RektDekl& j2000, long double T) {
    const Vektor3 v = POLTOCAR(1.0L, j2000.Dekl, j2000.Rekt * 15.0L);
    return richtung(MATVEC(NUTMATEQU(T), MATVEC(PRECMATEQU(0.0L, T), v)));
}

RektDekl DATUMZUJ2000(const RektDekl& datum, long double T) {
    const Vektor3 v = POLTOCAR(1.0L, datum.Dekl, datum.Rekt * 15.0L);
    return richtung(MATTVEC(PRECMATEQU(0.0L, T), MATTVEC(NUTMATEQU(T), v)));
}

} // namespace vantiro::astro
