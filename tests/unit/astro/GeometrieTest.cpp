// Trigonometry in degrees, coordinates, precession and orbit orientation.

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"
#include "astro/SPHLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vantiro::astro {
namespace {

using test::nahe;
using test::zahl;

TEST(Matlib, Arctan2dTabelle) {
    struct Fall {
        long double y, x, grad;
    } const faelle[] = {
        {0, -1, 180},
        {-1, 0, -90},
        {0, 0, 0},
        {1, 0, 90},
        {0, 1, 0},
        {1, 1, 45},
        {1, -1, 135},
        {-1, -1, -135},
        {-1, 1, -45},
        {1e-30L, -1, 180}, // just above the negative x axis
        {std::sqrt(3.0L), 1, 60},
    };
    for (const auto& f : faelle) {
        // The decimal degree factor is good to 16 digits, hence the tolerance.
        EXPECT_TRUE(nahe("ARCTAN2D(" + zahl(f.y) + ", " + zahl(f.x) + ")", f.grad,
                         ARCTAN2D(f.y, f.x), 1e-13L));
    }
}

// The fast sine and cosine against the library's, over the angles the routines meet (a few
// turns) and far beyond; also at multiples of pi/2 where the reduction cancels.
TEST(Matlib, SinCosWieDieBibliothek) {
    const long double ulp1 = 0x1p-63L; // one unit in the last place of 1
    long double maxFehler = 0;
    for (long double x = -2000.0L; x <= 2000.0L; x += 0.00713L) {
        const SinCos sc = sinCos(x);
        maxFehler = std::fmax(maxFehler, std::fabs(sc.s - std::sin(x)));
        maxFehler = std::fmax(maxFehler, std::fabs(sc.c - std::cos(x)));
    }
    EXPECT_LE(maxFehler, 3 * ulp1);
    for (int k = -400; k <= 400; ++k) {
        const long double x = k * 1.5707963267948966192313216916397514L;
        const SinCos sc = sinCos(x);
        ASSERT_TRUE(nahe("sin k=" + std::to_string(k), std::sin(x), sc.s, 2 * ulp1)) << k;
        ASSERT_TRUE(nahe("cos k=" + std::to_string(k), std::cos(x), sc.c, 2 * ulp1)) << k;
    }
    // Outside the reduction range, and for non-finite angles, the library answers.
    EXPECT_EQ(sinCos(3e7L).s, std::sin(3e7L));
    EXPECT_TRUE(std::isnan(sinCos(std::numeric_limits<long double>::quiet_NaN()).c));
    EXPECT_EQ(sinCosD(30).s, SIND(30));
}

TEST(Matlib, TrigonometrieUndKubikwurzel) {
    EXPECT_TRUE(nahe("SIND 30", 0.5L, SIND(30), 1e-15L));
    EXPECT_TRUE(nahe("COSD 60", 0.5L, COSD(60), 1e-15L));
    EXPECT_TRUE(nahe("TAND 45", 1.0L, TAND(45), 1e-15L));
    EXPECT_TRUE(nahe("ARCTAND 1", 45.0L, ARCTAND(1), 1e-13L));
    EXPECT_EQ(CUBEROOT(0), 0.0L);
    EXPECT_TRUE(nahe("CUBEROOT 27", 3.0L, CUBEROOT(27), 1e-17L));
    EXPECT_TRUE(nahe("CUBEROOT 1e-9", 1e-3L, CUBEROOT(1e-9L), 1e-20L));
}

TEST(Matlib, CartopolTabelle) {
    struct Fall {
        long double x, y, z, r, theta, phi;
    } const faelle[] = {
        {0, -1, 0, 1, 0, 270},
        {0, 0, 1, 1, 90, 0},
        {0, 0, -2, 2, -90, 0},
        {-1, 0, 0, 1, 0, 180},
        {1, 1, std::sqrt(2.0L), 2, 45, 45},
    };
    for (const auto& f : faelle) {
        const Polar p = CARTOPOL(f.x, f.y, f.z);
        const std::string fall =
            "CARTOPOL(" + zahl(f.x) + ", " + zahl(f.y) + ", " + zahl(f.z) + ")";
        EXPECT_TRUE(nahe(fall + " r", f.r, p.r, 1e-17L));
        EXPECT_TRUE(nahe(fall + " theta", f.theta, p.theta, 1e-13L));
        EXPECT_TRUE(nahe(fall + " phi", f.phi, p.phi, 1e-13L));
    }
}

TEST(Matlib, PolarKartesischRundreise) {
    for (int i = 0; i < 400; ++i) {
        const long double r = 0.1L + i * 0.37L;
        const long double theta = -89.5L + std::fmod(i * 7.3L, 179.0L);
        const long double phi = std::fmod(i * 13.7L, 360.0L);
        const Vektor3 v = POLTOCAR(r, theta, phi);
        const Polar p = CARTOPOL(v.x, v.y, v.z);
        const std::string fall = "i=" + std::to_string(i);
        ASSERT_TRUE(nahe(fall + " r", r, p.r, 1e-15L * r));
        ASSERT_TRUE(nahe(fall + " theta", theta, p.theta, 1e-12L));
        ASSERT_TRUE(nahe(fall + " phi", phi, p.phi, 1e-12L));
    }
}

long double abweichungVonEins(const Matrix33& a) {
    long double m = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            m = std::fmax(m, std::fabs(a[i][j] - (i == j ? 1.0L : 0.0L)));
        }
    }
    return m;
}

Matrix33 produkt(const Matrix33& a, const Matrix33& b) {
    Matrix33 c{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k) {
                c[i][j] += a[i][k] * b[k][j];
            }
        }
    }
    return c;
}

Matrix33 transponiert(const Matrix33& a) {
    Matrix33 t{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            t[i][j] = a[j][i];
        }
    }
    return t;
}

TEST(Pnulib, PrecmatHinUndZurueckIstEins) {
    const long double zeiten[] = {-5.0L, -1.0L, -0.5L, 0.0L, 0.23L, 1.0L, 3.0L};
    for (long double t1 : zeiten) {
        EXPECT_LE(abweichungVonEins(PRECMAT(t1, t1)), 1e-18L) << "T=" << zahl(t1);
        for (long double t2 : zeiten) {
            const Matrix33 hinZurueck = produkt(PRECMAT(t1, t2), PRECMAT(t2, t1));
            // The precession series is truncated, so the way back is exact only to its accuracy.
            EXPECT_LE(abweichungVonEins(hinZurueck), 1e-8L)
                << "T1=" << zahl(t1) << " T2=" << zahl(t2);
            const Matrix33 orth = produkt(PRECMAT(t1, t2), transponiert(PRECMAT(t1, t2)));
            EXPECT_LE(abweichungVonEins(orth), 1e-17L) << "T1=" << zahl(t1) << " T2=" << zahl(t2);
        }
    }
}

TEST(Pnulib, PrecmatVon1950Nach2000DrehtDieLaenge) {
    // A point on the ecliptic gains about 0.698 degrees of longitude in 50 years.
    const Vektor3 v = MATVEC(PRECMAT(-0.5L, 0.0L), POLTOCAR(1, 0, 100));
    const Polar p = CARTOPOL(v.x, v.y, v.z);
    EXPECT_TRUE(nahe("longitude gain", 0.698L, p.phi - 100.0L, 0.001L));
}

TEST(Pnulib, MatvecNimmtDieAltenKomponenten) {
    Matrix33 tausch{};
    tausch[0] = {0, 1, 0};
    tausch[1] = {0, 0, 1};
    tausch[2] = {1, 0, 0};
    const Vektor3 v = MATVEC(tausch, {1, 2, 3});
    EXPECT_EQ(v.x, 2.0L);
    EXPECT_EQ(v.y, 3.0L);
    EXPECT_EQ(v.z, 1.0L);
}

TEST(Sphlib, EcltoequMitDerSchiefeVonJ2000) {
    const long double eps = 23.43929111L;
    const Vektor3 v = ECLTOEQU({0, 1, 0}, 0.0L);
    EXPECT_EQ(v.x, 0.0L);
    EXPECT_TRUE(nahe("y", COSD(eps), v.y, 1e-18L));
    EXPECT_TRUE(nahe("z", SIND(eps), v.z, 1e-18L));
    // A century later the obliquity is 46.8 arcseconds smaller.
    const Vektor3 w = ECLTOEQU({0, 0, 1}, 1.0L);
    EXPECT_TRUE(nahe("eps T=1", eps - 46.813777L / 3600.0L, ARCTAN2D(-w.y, w.z), 1e-9L));
}

TEST(Sphlib, OrbmatOrthonormal) {
    EXPECT_LE(abweichungVonEins(ORBMAT(0, 0, 0)), 0.0L);
    for (int i = 0; i < 200; ++i) {
        const Matrix33 a = ORBMAT(i * 17.3L, std::fmod(i * 7.1L, 180.0L), i * 29.9L);
        ASSERT_LE(abweichungVonEins(produkt(a, transponiert(a))), 1e-17L) << "i=" << i;
    }
    // Node 90, inclination 90: the pole points to ecliptic longitude 0 (toward +x) and
    // perihelion at the node.
    const Matrix33 a = ORBMAT(90, 90, 0);
    EXPECT_TRUE(nahe("pole x", 1.0L, a[0][2], 1e-17L));
    EXPECT_TRUE(nahe("perihelion y", 1.0L, a[1][0], 1e-17L));
    const Vektor3 v = ORBTOECL(a, 0, 1); // 90 degrees past the node: at the orbit's top
    EXPECT_TRUE(nahe("Z", 1.0L, v.z, 1e-17L));
}

} // namespace
} // namespace vantiro::astro
