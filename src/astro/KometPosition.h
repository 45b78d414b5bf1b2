#pragma once
// Topocentric position and magnitude of a body of the orbital elements file for a local date,
// time and site: Kepler orbit, Earth-Sun vector from the Sun series, light time and parallax.
// Results are referred to the mean equator and equinox of J2000 (no nutation, no aberration).

#include "astro/MATLIB.h"
#include "astro/PNULIB.h"

#include <cstdint>
#include <optional>

namespace vantiro::astro {

// The fields of one orbital-element record that the position uses (angles in degrees,
// distances in AU).
struct KometElemente {
    long double EpocheJahr = 0;  // epoch (perihelion time when MittlereAnomalie is 0), universal
    long double EpocheMonat = 0; // time; year and month are truncated toward zero,
    long double EpocheTag = 0;   // the day carries the fraction
    long double Exzentrizitaet = 0;
    long double PerihelDistanz = 0;   // q, perihelion-time form only
    long double HalbeAchse = 0;       // a, mean-anomaly form only
    long double MittlereAnomalie = 0; // M0 at the epoch; exactly 0 selects the perihelion-time form
    long double Knoten = 0;
    long double Perihelargument = 0;
    long double Inklination = 0;
    long double Aequinoktium = 0; // year of the equinox of the three angles
    long double AbsHelligkeit = 0;
    long double Steigung = 0;
};

// The PC's local date and time and its site.
struct Beobachtung {
    std::int32_t Jahr = 0;
    std::int32_t Monat = 0;
    std::int32_t Tag = 0;
    long double Stunden = 0;  // local time of day, decimal hours
    long double Zeitzone = 0; // hours east of Greenwich, without daylight saving
    bool Sommerzeit = false;  // adds one hour to the zone
    long double Laenge = 0;   // degrees, west positive
    long double Breite = 0;   // degrees, north positive
};

struct KometOrt {
    long double Rekt = 0;       // right ascension, hours (a few seconds outside 0..24 can occur)
    long double Dekl = 0;       // declination, degrees
    long double Helligkeit = 0; // apparent magnitude
};

struct Topozentrisch {
    long double Rekt = 0;    // right ascension, degrees
    long double Dekl = 0;    // declination, degrees
    long double Distanz = 0; // from the observer, AU
};

// Julian date; the Gregorian correction is a fixed value, so it is right for 1900 March 1 to
// 2100 February 28 only.
long double JulianischesDatum(long double Jahr, long double Monat, long double Tag,
                              long double Stunden);

// Local sidereal time in hours, 0 <= s < 24, for a local time `Stunden` on a clock `Zone` hours
// east of Greenwich and a longitude in degrees, west positive.
long double OrtsSternzeit(long double Jahr, long double Monat, long double Tag, long double Stunden,
                          long double Zone, long double Laenge);

// Geocentric right ascension and declination (degrees) and distance (AU) turned topocentric for
// the site (Breite, Laenge in degrees) at the local time on a clock `Zone` hours east of
// Greenwich. Close to the celestial equator the distance stays the geocentric one.
Topozentrisch TopozentrischKorrigieren(std::int32_t Jahr, std::int32_t Monat, std::int32_t Tag,
                                       long double Stunden, long double Zone, long double Breite,
                                       long double Laenge, long double Rekt, long double Dekl,
                                       long double Distanz);

// The observer's place on the Earth for a local time: the local sidereal time and the site's
// geocentric latitude and distance from the Earth's centre.
struct Standort {
    long double theta = 0; // local sidereal time, degrees
    long double phi = 0;   // geocentric latitude, degrees
    long double rho = 0;   // distance from the Earth's centre, Earth radii
    SinCos sinCosPhi;      // of phi
};

Standort standort(std::int32_t Jahr, std::int32_t Monat, std::int32_t Tag, long double Stunden,
                  long double Zone, long double Breite, long double Laenge);

// TopozentrischKorrigieren for a Standort already worked out.
Topozentrisch topozentrisch(const Standort& ort, long double Rekt, long double Dekl,
                            long double Distanz);

// What all bodies share at one observation: universal time, the Earth-Sun vector and the
// observer's place. Worked out once per instant, it gives every body the very same numbers as
// computing it for each.
struct Zeitpunkt {
    long double T = 0; // Julian centuries of universal time since J2000
    long double t = 0; // MJD of universal time
    Vektor3 Sonne;     // Earth -> Sun, ecliptic J2000, AU
    Standort ort;
};

Zeitpunkt zeitpunkt(const Beobachtung& beob);

// What one body keeps from instant to instant: its epoch, mean motion and the orientation and
// precession matrices of its elements.
struct KometBahn {
    bool mittlereForm = false; // elements given by a mean anomaly
    long double MJD0 = 0;      // epoch (perihelion time), MJD
    long double T0 = 0;        // the same in Julian centuries since J2000
    long double n = 0;         // mean motion, degrees per day (mean-anomaly form)
    Matrix33 PQR{};            // orientation of the orbit, equinox of the elements
    Matrix33 P{};              // precession from that equinox to J2000
    KometElemente el;
};

// True when the elements describe an orbit: all fields finite, e >= 0, and q > 0 (perihelion
// form) or a > 0 and e < 1 (mean-anomaly form), with an epoch of calendar size.
bool elementeGueltig(const KometElemente& el);

// The position for the observation, or nullopt when the elements are not valid or no finite
// position results (so nothing meaningless can reach the telescope).
std::optional<KometOrt> KometPosition(const KometElemente& el, const Beobachtung& beob);

// The same in two steps, for many bodies at one instant or one body at many: nullopt when the
// elements are not valid.
std::optional<KometBahn> kometBahn(const KometElemente& el);
std::optional<KometOrt> KometPosition(const KometBahn& bahn, const Zeitpunkt& zp);

} // namespace vantiro::astro
