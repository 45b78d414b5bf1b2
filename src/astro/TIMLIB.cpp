/*
 * Converts calendar dates to MJD and back, and derives sidereal time and Julian centuries from
 * MJD. DATTOMJD and MJDTODAT switch calendars at the same day, so a change to one needs the
 * matching change in the other.
 */
#include "astro/TIMLIB.h"

#include <cmath>

namespace vantiro::astro {

long double DATTOMJD(std::int32_t Tag, std::int32_t Monat, std::int32_t Jahr, long double Stunden) {
    // The date number decides the calendar before January and February are moved.
    const long double A = 10000.0L * Jahr + 100.0L * Monat + Tag;
    std::int64_t jahr = Jahr;
    std::int64_t monat = Monat;
    // January and February count as months 13 and 14 of the year before, so a leap day ends the
    // counted year.
    if (monat <= 2) {
        monat += 12;
        jahr -= 1;
    }
    // Integer division truncates toward zero, as trunc of the quotient does; for 32-bit years
    // the quotient in long double is never rounded across a whole number.
    std::int64_t B;
    if (A <= 15821004.1L) {
        // Equals jahr / 4 - 2 rounded down: adding 4716 first keeps the dividend from going
        // negative back to year -4716.
        B = (jahr + 4716) / 4 - 1181;
    } else {
        B = jahr / 400 - jahr / 100 + jahr / 4;
    }
    // The extra 0.0001 keeps products off whole numbers: April gives 153.0005, where 30.6 * 5
    // could round to just below 153.
    return 365.0L * jahr - 679004.0L + B + abschneiden(30.6001L * (monat + 1)) + Tag +
           Stunden / 24.0L;
}

std::int32_t TAGEIMMONAT(std::int32_t Jahr, std::int32_t Monat, Kalender kalender) {
    static constexpr std::int32_t kTage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Monat < 1 || Monat > 12) {
        return 0;
    }
    if (Monat != 2) {
        return kTage[Monat - 1];
    }
    // February 1500 thus has 29 days under Reform but 28 under Gregorianisch.
    const bool julianisch = kalender == Kalender::Reform && Jahr <= 1582;
    const bool schalt =
        julianisch ? Jahr % 4 == 0 : (Jahr % 4 == 0 && Jahr % 100 != 0) || Jahr % 400 == 0;
    return schalt ? 29 : 28;
}

Kalenderdatum MJDTODAT(long double MJD) {
    const long double JD = MJD + 2400000.5L;
    const long double a = INTPART(JD + 0.5L);
    long double c;
    // Day number 2299161 is 1582 October 15, the first Gregorian day.
    if (a < 2299161.0L) {
        c = a + 1524.0L;
    } else {
        const long double b = INTPART((a - 1867216.25L) / 36524.25L);
        // Puts back the century leap days the Gregorian calendar drops: for 2000 January 1, a =
        // 2451545 and b = 15, so c = 2453082.
        c = a + (b - INTPART(b / 4.0L)) + 1525.0L;
    }
    const long double d = INTPART((c - 122.1L) / 365.25L);
    const long double e = 365.0L * d + INTPART(d / 4.0L);
    const long double f = INTPART((c - e) / 30.6001L);

    Kalenderdatum datum;
    datum.Tag = static_cast<std::int32_t>(INTPART(c - e + 0.5L) - INTPART(30.6001L * f));
    datum.Monat = static_cast<std::int32_t>(f - 1.0L - 12.0L * INTPART(f / 14.0L));
    // Needs datum.Monat already set: the last term is 0 for January and February, 1 from March on.
    datum.Jahr = static_cast<std::int32_t>(d - 4715.0L - INTPART((7.0L + datum.Monat) / 10.0L));
    datum.Stunden = (JD + 0.5L - a) * 24.0L;
    return datum;
}

long double SIDTIME(long double MJD, long double Laenge) {
    // The polynomial takes T at 0h; the hours since then are added separately at the sidereal
    // rate.
    const long double MJD0 = INTPART(MJD);
    const long double UT = (MJD - MJD0) * 24.0L;
    const long double T = (MJD0 - 51544.5L) / 36525.0L;
    const long double GMST = 6.697374558L + 1.0027379093L * UT +
                             (8640184.812866L + (0.093104L - 0.0000062L * T) * T) * T / 3600.0L;
    return 24.0L * FRACPART((GMST - Laenge / 15.0L) / 24.0L);
}

long double effektiveZone(long double Zeitzone, bool Sommerzeit) {
    return Sommerzeit ? Zeitzone + 1.0L : Zeitzone;
}

long double JahrhunderteUT(std::int32_t Tag, std::int32_t Monat, std::int32_t Jahr,
                           long double Stunden, long double Zone) {
    const long double MJD = DATTOMJD(Tag, Monat, Jahr, Stunden);
    // Clocks east of Greenwich run ahead, so the zone is subtracted: 2000 January 1, 13h in zone 1
    // gives 0.
    return (MJD - 51544.5L - Zone / 24.0L) / 36525.0L;
}

} // namespace vantiro::astro
