#include "astro/KometPosition.h"

#include "astro/KEPLIB.h"
#include "astro/MATLIB.h"
#include "astro/PNULIB.h"
#include "astro/Runden.h"
#include "astro/SPHLIB.h"
#include "astro/SUNLIB.h"
#include "astro/TIMLIB.h"

#include <cmath>

namespace vantiro::astro {

namespace {

// Earth radii to AU: the equatorial radius in km over the km of one AU.
constexpr long double kErdradiusAE = 6378.14L / 149597870.691L;
// Below this |sin| of the topocentric declination the distance formula divides by almost zero.
constexpr long double kMinSinDekl = 1e-6L;
// Epoch fields beyond this are no calendar values (and would not fit the date integers).
constexpr long double kMaxEpoche = 1e9L;

bool endlich(long double x) {
    return std::isfinite(x);
}

} // namespace

long double JulianischesDatum(long double Jahr, long double Monat, long double Tag,
                              long double Stunden) {
    if (Monat <= 2) {
        Jahr = Jahr - 1.0L;
        Monat = Monat + 12.0L;
    }
    return INTPART(365.25L * Jahr) + INTPART(30.6001L * (Monat + 1.0L)) - 15.0L + 1720996.5L + Tag +
           Stunden / 24.0L;
}

long double OrtsSternzeit(long double Jahr, long double Monat, long double Tag, long double Stunden,
                          long double Zone, long double Laenge) {
    const long double JD0 = JulianischesDatum(Jahr, Monat, Tag, 0.0L);
    long double s = (JD0 - 2445700.5L) * 0.0657098242L + 6.656306L +
                    (Stunden - Zone) * 1.0027379093L - Laenge / 15.0L;
    // Exact remainder: the same value as subtracting or adding 24 repeatedly, without a loop
    // that a far-off date could keep busy.
    s = std::fmod(s, 24.0L);
    if (s < 0) {
        s = s + 24.0L;
    }
    return s + 0.0L; // no negative zero
}

Standort standort(std::int32_t Jahr, std::int32_t Monat, std::int32_t Tag, long double Stunden,
                  long double Zone, long double Breite, long double Laenge) {
    Standort o;
    o.theta = 15.0L * OrtsSternzeit(Jahr, Monat, Tag, Stunden, Zone, Laenge);
    const SinCos b2 = sinCosD(2.0L * Breite);
    o.phi = Breite - 0.1924L * b2.s;    // geocentric latitude
    o.rho = 0.99833L + 0.00167L * b2.c; // Earth radii
    o.sinCosPhi = sinCosD(o.phi);
    return o;
}

Topozentrisch topozentrisch(const Standort& o, long double Rekt, long double Dekl,
                            long double Distanz) {
    const long double phi = o.phi;
    const long double rho = o.rho;
    const long double par = 0.0024427777777777778L / Distanz; // horizontal parallax, degrees
    long double H = o.theta - Rekt;
    if (H < 0) {
        H = H + 360.0L;
    }
    // One sine and cosine per angle; the same values as SIND, COSD and TAND of each.
    const SinCos p = o.sinCosPhi;
    const SinCos h = sinCosD(H);
    const SinCos d = sinCosD(Dekl);

    Topozentrisch t;
    t.Rekt = Rekt - rho * p.c * par * h.s / d.c;
    if (std::fabs(phi) > 0.00001L) {
        // gamma := ARCTAND(TAND(phi) / COSD(H)) lies within +-90 degrees and has tan gamma =
        // p.s / (p.c * h.c), so SIND(gamma - Dekl) / SIND(gamma) = d.c - d.s * p.c * h.c / p.s:
        // the same correction without the arc tangent and its two sines.
        t.Dekl = Dekl - rho * par * (p.s * d.c - d.s * p.c * h.c);
    } else {
        t.Dekl = Dekl - rho * par * (-d.s) * h.c;
    }
    // The observer's height above the equator plane, in AU, taken off the body's.
    const long double sinDekl = SIND(t.Dekl);
    t.Distanz = Distanz;
    if (std::fabs(sinDekl) >= kMinSinDekl) {
        const long double neu = (Distanz * d.s - rho * kErdradiusAE * p.s) / sinDekl;
        if (neu > 0 && endlich(neu)) {
            t.Distanz = neu;
        }
    }
    return t;
}

Topozentrisch TopozentrischKorrigieren(std::int32_t Jahr, std::int32_t Monat, std::int32_t Tag,
                                       long double Stunden, long double Zone, long double Breite,
                                       long double Laenge, long double Rekt, long double Dekl,
                                       long double Distanz) {
    return topozentrisch(standort(Jahr, Monat, Tag, Stunden, Zone, Breite, Laenge), Rekt, Dekl,
                         Distanz);
}

bool elementeGueltig(const KometElemente& el) {
    const long double felder[] = {
        el.EpocheJahr,   el.EpocheMonat,      el.EpocheTag, el.Exzentrizitaet,  el.PerihelDistanz,
        el.HalbeAchse,   el.MittlereAnomalie, el.Knoten,    el.Perihelargument, el.Inklination,
        el.Aequinoktium, el.AbsHelligkeit,    el.Steigung};
    for (long double f : felder) {
        if (!endlich(f)) {
            return false;
        }
    }
    if (std::fabs(el.EpocheJahr) >= kMaxEpoche || std::fabs(el.EpocheMonat) >= kMaxEpoche ||
        std::fabs(el.EpocheTag) >= kMaxEpoche) {
        return false;
    }
    if (el.Exzentrizitaet < 0) {
        return false;
    }
    if (el.MittlereAnomalie == 0) {
        return el.PerihelDistanz > 0;
    }
    return el.HalbeAchse > 0 && el.Exzentrizitaet < 1;
}

Zeitpunkt zeitpunkt(const Beobachtung& beob) {
    Zeitpunkt zp;
    // Universal time of the PC clock, with daylight saving as the clock shows it.
    const long double Z = effektiveZone(beob.Zeitzone, beob.Sommerzeit);
    zp.T = JahrhunderteUT(beob.Tag, beob.Monat, beob.Jahr, beob.Stunden, Z);
    zp.t = 51544.5L + 36525.0L * zp.T;
    // Earth -> Sun, ecliptic J2000.
    const SonnenOrt sonne = SUNSERIES(zp.T);
    zp.Sonne = MATVEC(PRECMAT(zp.T, 0.0L), POLTOCAR(sonne.R, sonne.B, sonne.L));
    zp.ort = standort(beob.Jahr, beob.Monat, beob.Tag, beob.Stunden, Z, beob.Breite, beob.Laenge);
    return zp;
}

std::optional<KometBahn> kometBahn(const KometElemente& el) {
    if (!elementeGueltig(el)) {
        return std::nullopt;
    }
    KometBahn b;
    b.el = el;
    b.mittlereForm = el.MittlereAnomalie != 0;

    // Epoch (or perihelion time).
    // The fields are below 1e9 (elementeGueltig), so the truncated values fit.
    const auto Y = static_cast<std::int32_t>(alsGanzzahl(INTPART(el.EpocheJahr)));
    const auto Mo = static_cast<std::int32_t>(alsGanzzahl(INTPART(el.EpocheMonat)));
    const auto D = static_cast<std::int32_t>(alsGanzzahl(INTPART(el.EpocheTag)));
    const long double h = (el.EpocheTag - D) * 24.0L;
    b.MJD0 = DATTOMJD(D, Mo, Y, h);
    b.T0 = (b.MJD0 - 51544.5L) / 36525.0L;

    // Mean motion, degrees per day.
    if (b.mittlereForm) {
        const long double a = el.HalbeAchse;
        b.n = 0.9856076686L / (a * std::sqrt(a));
    }

    b.PQR = ORBMAT(el.Knoten, el.Inklination, el.Perihelargument);
    const long double Tq = (el.Aequinoktium - 2000.0L) / 100.0L;
    b.P = PRECMAT(Tq, 0.0L);
    return b;
}

std::optional<KometOrt> KometPosition(const KometBahn& b, const Zeitpunkt& zp) {
    const KometElemente& el = b.el;
    const long double T = zp.T;
    const Vektor3& S = zp.Sonne;

    Zustand z;
    if (!b.mittlereForm) {
        z = ORBITPOS(b.T0, T, el.PerihelDistanz, el.Exzentrizitaet, b.PQR);
    } else {
        long double M = (zp.t - b.MJD0) * b.n + el.MittlereAnomalie;
        if (M > 180.0L) {
            M = M - 360.0L;
        }
        if (M < -180.0L) {
            M = M + 360.0L;
        }
        z = MEANORBIT(M, el.HalbeAchse, el.Exzentrizitaet, b.PQR);
    }
    Vektor3 X = MATVEC(b.P, z.r);
    const Vektor3 V = MATVEC(b.P, z.v);
    const long double r = std::sqrt(X.x * X.x + X.y * X.y + X.z * X.z);

    X = {X.x + S.x, X.y + S.y, X.z + S.z};
    const long double Delta = std::sqrt(X.x * X.x + X.y * X.y + X.z * X.z);
    const long double tau = 0.00578L * Delta; // light time, days
    X = {X.x - tau * V.x, X.y - tau * V.y, X.z - tau * V.z};

    const Vektor3 E = ECLTOEQU(X, 0.0L);
    const Polar p = CARTOPOL(E.x, E.y, E.z);

    const Topozentrisch topo = topozentrisch(zp.ort, p.phi, p.theta, p.r);

    KometOrt ort;
    ort.Rekt = topo.Rekt / 15.0L;
    ort.Dekl = topo.Dekl;
    ort.Helligkeit =
        el.AbsHelligkeit + 5.0L * std::log10(topo.Distanz) + 2.5L * el.Steigung * std::log10(r);
    if (!endlich(ort.Rekt) || !endlich(ort.Dekl) || !endlich(ort.Helligkeit)) {
        return std::nullopt;
    }
    return ort;
}

std::optional<KometOrt> KometPosition(const KometElemente& el, const Beobachtung& beob) {
    const auto bahn = kometBahn(el);
    if (!bahn) {
        return std::nullopt;
    }
    return KometPosition(*bahn, zeitpunkt(beob));
}

} // namespace vantiro::astro
