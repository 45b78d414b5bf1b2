// Kepler orbits: the solved anomalies satisfy their equations, the state vectors satisfy the
// energy (vis-viva) and angular momentum laws, and each orbit type takes the routine that is
// exact for it. Reference figures: the worked examples of the routines' documentation.

#include "astro/KEPLIB.h"
#include "astro/Diagnose.h"
#include "astro/SPHLIB.h"

#include "TestTabelle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vantiro::astro {
namespace {

using test::nahe;
using test::zahl;

constexpr long double kRad = 0.0174532925199433L;
constexpr long double kTag = 1.0L / 36525.0L; // one day in Julian centuries
const Matrix33 kEins{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Collects the diagnostic lines while a test runs.
class KeplibTest : public ::testing::Test {
protected:
    void SetUp() override {
        alt_ = setzeDiagnoseSenke([this](std::string_view z) { zeilen.emplace_back(z); });
    }
    void TearDown() override { setzeDiagnoseSenke(alt_); }
    std::vector<std::string> zeilen;

private:
    DiagnoseSenke alt_;
};

TEST_F(KeplibTest, EccanomBeispiele) {
    struct Fall {
        long double M, e, E;
    } const faelle[] = {
        {10, 0.5L, 19.61887L}, {-90, 0.1L, 264.29876L}, // reduced to 0..360 first
        {0, 0.9L, 0.0L},                                // starts from pi and still finds 0
        {360, 0.3L, 0.0L},     {180, 0.8L, 180.0L},
    };
    for (const auto& f : faelle) {
        EXPECT_TRUE(nahe("ECCANOM(" + zahl(f.M) + ", " + zahl(f.e) + ")", f.E, ECCANOM(f.M, f.e),
                         0.000005L));
    }
    EXPECT_TRUE(zeilen.empty());
}

TEST_F(KeplibTest, EccanomErfuelltKeplersGleichung) {
    for (int ie = 0; ie <= 99; ie += 3) {
        const long double e = ie / 100.0L;
        for (int iM = -720; iM <= 720; iM += 7) {
            const long double M = iM + 0.25L;
            const long double E = ECCANOM(M, e) * kRad;
            long double m = std::fmod(M, 360.0L) * kRad;
            if (m < 0) {
                m += 2 * 3.14159265358979323846L;
            }
            const long double rest = E - e * std::sin(E) - m;
            ASSERT_TRUE(nahe("e=" + zahl(e) + " M=" + zahl(M), 0.0L, rest, 1e-9L));
        }
    }
    EXPECT_TRUE(zeilen.empty());
}

TEST_F(KeplibTest, HypanomErfuelltSeineGleichung) {
    for (long double e : {1.001L, 1.05L, 1.2L, 2.0L, 3.3565L, 10.0L}) {
        for (long double MH : {-500.0L, -20.0L, -1.0L, -0.01L, 0.0L, 1e-6L, 0.3L, 5.0L, 100.0L}) {
            const long double H = HYPANOM(MH, e);
            const long double rest = e * std::sinh(H) - H - MH;
            ASSERT_TRUE(
                nahe("e=" + zahl(e) + " MH=" + zahl(MH), 0.0L, rest, 1e-9L * (1 + std::fabs(MH))));
        }
    }
}

TEST(Cseries, StimmtMitDenGeschlossenenFormen) {
    for (long double x : {-30.0L, -2.0L, -0.1L, 1e-5L, 0.5L, 3.0L, 20.0L}) {
        const CReihe c = CSERIES(x);
        long double c1, c2, c3;
        if (x > 0) {
            const long double s = std::sqrt(x);
            c1 = std::sin(s) / s;
            c2 = (1 - std::cos(s)) / x;
            c3 = (s - std::sin(s)) / (x * s);
        } else {
            const long double s = std::sqrt(-x);
            c1 = std::sinh(s) / s;
            c2 = (std::cosh(s) - 1) / -x;
            c3 = (std::sinh(s) - s) / (-x * s);
        }
        EXPECT_TRUE(nahe("c1(" + zahl(x) + ")", c1, c.c1, 1e-11L * std::fmax(1, std::fabs(c1))));
        EXPECT_TRUE(nahe("c2(" + zahl(x) + ")", c2, c.c2, 1e-11L * std::fmax(1, std::fabs(c2))));
        EXPECT_TRUE(nahe("c3(" + zahl(x) + ")", c3, c.c3, 1e-10L * std::fmax(1, std::fabs(c3))));
    }
    const CReihe null = CSERIES(0);
    EXPECT_EQ(null.c1, 1.0L);
    EXPECT_EQ(null.c2, 0.5L);
    EXPECT_TRUE(nahe("c3(0)", 1.0L / 6, null.c3, 1e-18L));
}

TEST_F(KeplibTest, ParabBeispiel) {
    const Bahnebene b = PARAB(0, 10 * kTag, 1, 1);
    EXPECT_TRUE(nahe("x", 0.985348L, b.x, 0.0000005L));
    EXPECT_TRUE(nahe("y", 0.242092L, b.y, 0.0000005L));
    EXPECT_TRUE(nahe("vx", -0.0029022L, b.vx, 0.00000005L));
    EXPECT_TRUE(nahe("vy", 0.023976L, b.vy, 0.0000005L));
    EXPECT_TRUE(zeilen.empty());
}

// Energy and angular momentum of a state in the orbit plane, against those of the orbit.
void pruefeErhaltung(const std::string& fall, const Bahnebene& b, long double q, long double e) {
    const long double k2 = kGauss * kGauss;
    const long double r = std::hypot(b.x, b.y);
    const long double v2 = b.vx * b.vx + b.vy * b.vy;
    const long double inverseA = (1 - e) / q; // 1/a, negative for hyperbolas, 0 for a parabola
    EXPECT_TRUE(nahe(fall + " vis-viva", k2 * (2 / r - inverseA), v2, 1e-12L * v2));
    const long double h = b.x * b.vy - b.y * b.vx;
    EXPECT_TRUE(nahe(fall + " angular momentum", kGauss * std::sqrt(q * (1 + e)), h, 1e-12L));
    // The point lies on the conic r = q (1 + e) / (1 + e cos v).
    const long double cosv = b.x / r;
    EXPECT_TRUE(nahe(fall + " conic", q * (1 + e) / (1 + e * cosv), r, 1e-10L * r));
}

TEST_F(KeplibTest, ZustaendeAllerBahntypenErfuellenVisViva) {
    for (long double e : {0.0L, 0.2L, 0.6L, 0.9L, 0.99L}) {
        const long double a = 2.5L;
        for (long double M : {-170.0L, -30.0L, 0.0L, 1.0L, 95.0L, 179.0L}) {
            pruefeErhaltung("ELLPOS e=" + zahl(e) + " M=" + zahl(M), ELLPOS(M, a, e), a * (1 - e),
                            e);
        }
    }
    for (long double e : {1.2L, 2.0L, 3.3565L}) {
        const long double q = 0.8L;
        for (long double tage : {-800.0L, -30.0L, 0.0L, 5.0L, 400.0L}) {
            const Bahnebene b = HYPPOS(0, tage * kTag, q / (1 - e), e); // a < 0: sign ignored
            pruefeErhaltung("HYPPOS e=" + zahl(e) + " days=" + zahl(tage), b, q, e);
        }
    }
    for (long double e : {0.95L, 0.999L, 1.0L, 1.001L, 1.05L}) {
        const long double q = 1.3L;
        for (long double tage : {-40.0L, -3.0L, 0.0L, 12.0L, 60.0L}) {
            const Bahnebene b = PARAB(0, tage * kTag, q, e);
            pruefeErhaltung("PARAB e=" + zahl(e) + " days=" + zahl(tage), b, q, e);
        }
    }
    EXPECT_TRUE(zeilen.empty());
}

long double abstand(const Zustand& a, const Bahnebene& b) {
    return std::sqrt((a.r.x - b.x) * (a.r.x - b.x) + (a.r.y - b.y) * (a.r.y - b.y) + a.r.z * a.r.z);
}

// Mean anomaly in degrees of a near-parabolic or elliptic orbit, as the branch choice uses it.
long double mittlereAnomalie(long double q, long double e, long double tage) {
    const long double ia = std::fabs(1 - e) / q;
    return std::sqrt(ia * ia * ia) * 57.29577951L * kGauss * tage;
}

// Near-parabolic ellipses long before perihelion were sent to the universal series, which does
// not converge there (for q = 0.3, e = 0.92 thirty years before perihelion it is 2.3 AU off);
// the elliptic solver is exact at any time.
TEST_F(KeplibTest, OrbitposNimmtFernVomPerihelDieEllipse) {
    struct Fall {
        long double q, e;
    } const faelle[] = {{0.5L, 0.96L}, {0.3L, 0.92L}, {0.587L, 0.967L}};
    for (const auto& f : faelle) {
        const long double a = f.q / (1 - f.e);
        for (long double jahre : {-70.0L, -30.0L, -5.0L, -2.5L, 2.5L, 5.0L, 30.0L}) {
            const long double tage = jahre * 365.25L;
            const long double M = mittlereAnomalie(f.q, f.e, tage);
            ASSERT_GT(std::fabs(M), 5.0L);
            const Zustand z = ORBITPOS(0, tage * kTag, f.q, f.e, kEins);
            EXPECT_TRUE(nahe("q=" + zahl(f.q) + " e=" + zahl(f.e) + " years=" + zahl(jahre), 0.0L,
                             abstand(z, ELLPOS(M, a, f.e)), 1e-15L));
        }
    }
    EXPECT_TRUE(zeilen.empty()) << zeilen.front();
}

TEST_F(KeplibTest, OrbitposNimmtFernVomPerihelDieHyperbel) {
    const long double q = 0.5L, e = 1.05L;
    for (long double tage : {-3000.0L, 3000.0L}) {
        ASSERT_GT(std::fabs(mittlereAnomalie(q, e, tage)), 5.0L);
        const Zustand z = ORBITPOS(0, tage * kTag, q, e, kEins);
        const Bahnebene h = HYPPOS(0, tage * kTag, q / (e - 1), e);
        EXPECT_TRUE(nahe("days=" + zahl(tage), 0.0L, abstand(z, h), 1e-15L));
    }
    EXPECT_TRUE(zeilen.empty());
}

// Inside |M| < 5 degrees the series is used, and it meets the exact solvers at the border.
TEST_F(KeplibTest, OrbitposNahePerihelUniverselleReihe) {
    struct Fall {
        long double q, e;
    } const faelle[] = {{0.5L, 0.96L}, {0.9L, 0.995L}, {0.5L, 1.04L}, {1.0L, 1.0L}};
    for (const auto& f : faelle) {
        for (long double vorzeichen : {-1.0L, 1.0L}) {
            const long double ia = std::fabs(1 - f.e) / f.q;
            // 4.999 degrees of mean anomaly, or 100 years for the parabola.
            const long double tage =
                ia > 0 ? vorzeichen * 4.999L / (std::sqrt(ia * ia * ia) * 57.29577951L * kGauss)
                       : vorzeichen * 36525.0L;
            const std::string fall = "q=" + zahl(f.q) + " e=" + zahl(f.e) + " days=" + zahl(tage);
            const Zustand z = ORBITPOS(0, tage * kTag, f.q, f.e, kEins);
            EXPECT_TRUE(
                nahe(fall + " PARAB", 0.0L, abstand(z, PARAB(0, tage * kTag, f.q, f.e)), 0.0L));
            if (f.e < 1) {
                const Bahnebene ell =
                    ELLPOS(mittlereAnomalie(f.q, f.e, tage), f.q / (1 - f.e), f.e);
                EXPECT_TRUE(nahe(fall + " vs ELLPOS", 0.0L, abstand(z, ell), 1e-6L));
            } else if (f.e > 1) {
                const Bahnebene hyp = HYPPOS(0, tage * kTag, f.q / (f.e - 1), f.e);
                EXPECT_TRUE(nahe(fall + " vs HYPPOS", 0.0L, abstand(z, hyp), 1e-6L));
            }
        }
    }
}

TEST_F(KeplibTest, OrbitposUndMeanorbitDrehenInDieEkliptik) {
    const Matrix33 PQR = ORBMAT(30, 40, 50);
    const Zustand z = MEANORBIT(60, 2, 0.3L, PQR);
    const Bahnebene b = ELLPOS(60, 2, 0.3L);
    const Vektor3 r = ORBTOECL(PQR, b.x, b.y);
    const Vektor3 v = ORBTOECL(PQR, b.vx, b.vy);
    EXPECT_EQ(z.r.x, r.x);
    EXPECT_EQ(z.r.z, r.z);
    EXPECT_EQ(z.v.y, v.y);
}

TEST_F(KeplibTest, NichtKonvergenzGehtAnDieDiagnose) {
    // The universal series far from perihelion of a clearly elliptic orbit cannot converge.
    const Bahnebene b = PARAB(0, -30 * 365.25L * kTag, 0.3L, 0.92L);
    EXPECT_TRUE(std::isfinite(b.x));
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0], " Konvergenzprobleme in PARAB");
}

TEST(Keplib, CseriesEndetAuchWoDieGliederUeberlaufen) {
    // Where the sums stay finite they are the closed forms (sqrt(100) = 10).
    const CReihe c = CSERIES(100);
    EXPECT_NEAR(static_cast<double>(c.c1), std::sin(10.0) / 10, 1e-12);
    EXPECT_NEAR(static_cast<double>(c.c2), (1 - std::cos(10.0)) / 100, 1e-12);
    EXPECT_NEAR(static_cast<double>(c.c3), (10 - std::sin(10.0)) / 1000, 1e-12);
    // Far beyond, the terms overflow before they fall: no numbers, and the loop ends.
    for (const long double x : {1e12L, -1e12L, 1e300L, -1e4000L}) {
        const CReihe r = CSERIES(x);
        EXPECT_TRUE(std::isnan(r.c1) && std::isnan(r.c2) && std::isnan(r.c3))
            << static_cast<double>(x);
    }
}

TEST(Diagnose, LeereSenkeVerwirftZeilen) {
    std::vector<std::string> gesehen;
    const DiagnoseSenke alt =
        setzeDiagnoseSenke([&](std::string_view zeile) { gesehen.emplace_back(zeile); });
    // The empty sink discards the line: it reaches neither the sink it replaced nor the
    // standard error output, and nothing is thrown.
    const DiagnoseSenke aufnahme = setzeDiagnoseSenke({});
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(diagnose(" Konvergenzprobleme in TEST"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(gesehen.empty());
    // The replaced sink came back as the result and takes lines again once reinstalled.
    setzeDiagnoseSenke(aufnahme);
    diagnose("wieder da");
    setzeDiagnoseSenke(alt);
    EXPECT_EQ(gesehen, std::vector<std::string>{"wieder da"});
}

} // namespace
} // namespace vantiro::astro
