/*
 * Converts TT dates to UT by subtracting Delta T, taken once for the middle of the date's month,
 * from the day. ttNachUt then carries the day across month and year ends, using the month lengths
 * of tageImMonat.
 */
#include "tools/elements/Zeitskala.h"

#include "astro/TIMLIB.h"

namespace vantiro::elements {

long double DeltaT(long double y) {
    if (y < 1900.0L || y >= 2150.0L) {
        const long double u = (y - 1820.0L) / 100.0L;
        return -20.0L + 32.0L * u * u;
    }
    if (y < 1920.0L) {
        const long double t = y - 1900.0L;
        return -2.79L + t * (1.494119L + t * (-0.0598939L + t * (0.0061966L - t * 0.000197L)));
    }
    if (y < 1941.0L) {
        const long double t = y - 1920.0L;
        return 21.20L + t * (0.84493L + t * (-0.076100L + t * 0.0020936L));
    }
    if (y < 1961.0L) {
        const long double t = y - 1950.0L;
        return 29.07L + 0.407L * t - t * t / 233.0L + t * t * t / 2547.0L;
    }
    if (y < 1986.0L) {
        const long double t = y - 1975.0L;
        return 45.45L + 1.067L * t - t * t / 260.0L - t * t * t / 718.0L;
    }
    if (y < 2005.0L) {
        const long double t = y - 2000.0L;
        return 63.86L +
               t * (0.3345L +
                    t * (-0.060374L + t * (0.0017275L + t * (0.000651814L + t * 0.00002373599L))));
    }
    if (y < 2050.0L) {
        const long double t = y - 2000.0L;
        return 62.92L + t * (0.32217L + t * 0.005589L);
    }
    // The last term joins the neighbouring pieces: it takes off 56.28 s at 2050, where both
    // expressions give about 93.0 s, and fades to 0 at 2150, where the plain parabola takes over.
    const long double u = (y - 1820.0L) / 100.0L;
    return -20.0L + 32.0L * u * u - 0.5628L * (2150.0L - y);
}

long double dezimalJahr(std::int32_t jahr, std::int32_t monat) {
    return jahr + (monat - 0.5L) / 12.0L;
}

std::int32_t tageImMonat(std::int32_t jahr, std::int32_t monat) {
    return astro::TAGEIMMONAT(jahr, monat);
}

Datum ttNachUt(const Datum& tt) {
    Datum ut = tt;
    ut.Tag = tt.Tag - DeltaT(dezimalJahr(tt.Jahr, tt.Monat)) / 86400.0L;
    // 2023 March 1.0 less about 73 s is day 0.99915; February's 28 days are added, which gives
    // February 28.99915.
    while (ut.Tag < 1.0L) {
        if (--ut.Monat < 1) {
            ut.Monat = 12;
            --ut.Jahr;
        }
        ut.Tag += tageImMonat(ut.Jahr, ut.Monat);
    }
    // Delta T is negative before 1902. No month is shorter than 28 days, so the usual case
    // needs no calendar.
    while (ut.Tag >= 29.0L) {
        const std::int32_t n = tageImMonat(ut.Jahr, ut.Monat);
        // Day n runs up to n + 1, so 31.5 stays in a month of 31 days.
        if (ut.Tag < n + 1.0L) {
            break;
        }
        ut.Tag -= n;
        if (++ut.Monat > 12) {
            ut.Monat = 1;
            ++ut.Jahr;
        }
    }
    return ut;
}

} // namespace vantiro::elements
