#!/usr/bin/env python3
"""The PyEphem side of ephem_vs_pyephem.sh.

Reads a CometEls.txt (Minor Planet Center, one comet a line: perihelion time, q, e, the three
angles of J2000.0, H and G) and computes, with PyEphem, for one instant in UT and one site, the
position of every comet: body.compute(observer) gives the topocentric apparent right ascension
and declination (equinox of date, light time, aberration, nutation and parallax) and the
magnitude m = H + 5 log d + 2.5 G log r; it also gives the astrometric geocentric position of
J2000 (a_ra, a_dec), which is what the comparison with vantiro's J2000 positions uses. One line
per comet and instant: name, ra_hours, dec_deg, mag, a_ra_hours, a_dec_deg. With MINUTEN and
ANZAHL, ANZAHL instants MINUTEN apart, as vantiro-ephem --every MINUTEN --count ANZAHL.

Usage: pyephem_positionen.py DATEI JJJJ/MM/TT hh:mm:ss BREITE_GRAD LAENGE_GRAD_OST
                             [MINUTEN ANZAHL]
"""
import math
import sys

import ephem


def zahl(zeile, von, bis):
    return float(zeile[von - 1:bis])


def koerper(zeile):
    jahr, monat = int(zeile[14:18]), int(zeile[19:21])
    perihel = ephem.Date((jahr, monat, zahl(zeile, 23, 29)))
    q, e = zahl(zeile, 31, 39), zahl(zeile, 42, 49)
    if e < 1.0:
        b = ephem.EllipticalBody()
        b._a = q / (1.0 - e)
        b._M = 0.0
        b._epoch_M = perihel
    elif e == 1.0:
        b = ephem.ParabolicBody()
        b._epoch_p = perihel
    else:
        b = ephem.HyperbolicBody()
        b._epoch_p = perihel
    if e != 1.0:
        b._e = e
    if e >= 1.0:
        b._q = q
    b._om = zahl(zeile, 52, 59)
    b._Om = zahl(zeile, 62, 69)
    b._inc = zahl(zeile, 72, 79)
    b._epoch = ephem.J2000
    b._g = zahl(zeile, 92, 95)
    b._k = zahl(zeile, 97, 100)
    b.name = zeile[102:158].strip()
    return b


def main():
    datei, datum, zeit, breite, laenge = sys.argv[1:6]
    schritt = int(sys.argv[6]) if len(sys.argv) > 6 else 0
    anzahl = int(sys.argv[7]) if len(sys.argv) > 7 else 1
    beobachter = ephem.Observer()
    beobachter.lat = str(breite)
    beobachter.lon = str(laenge)
    beobachter.elevation = 0
    beobachter.pressure = 0  # no refraction
    start = ephem.Date(datum + " " + zeit)
    with open(datei, encoding="utf-8") as ein:
        koerperliste = [koerper(z) for z in ein if z.strip()]
    zeilen = []
    for i in range(anzahl):
        beobachter.date = ephem.Date(start + i * schritt * ephem.minute)
        for b in koerperliste:
            b.compute(beobachter)
            zeilen.append("%s\t%.9f\t%.9f\t%.3f\t%.9f\t%.9f" % (
                b.name, b.ra * 12 / math.pi, math.degrees(b.dec), b.mag,
                b.a_ra * 12 / math.pi, math.degrees(b.a_dec)))
    sys.stdout.write("\n".join(zeilen) + "\n")


if __name__ == "__main__":
    main()
