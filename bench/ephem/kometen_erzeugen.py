#!/usr/bin/env python3
"""Writes N synthetic comets as lines of the Minor Planet Center's CometEls.txt.

Deterministic (fixed seed): ellipses, near-parabolic orbits, parabolas and hyperbolas, with
perihelion times from 2022 to 2028, all elements J2000.0. Usage: kometen_erzeugen.py N DATEI
"""
import random
import sys


def zeile(nummer, jahr, monat, tag, q, e, peri, knoten, ink, H, G):
    felder = [
        (1, 4, "    "),
        (5, 5, "C"),
        (6, 12, "K%02d%c%03d" % (24, chr(65 + nummer % 24), nummer % 1000)),
        (15, 18, "%4d" % jahr),
        (20, 21, "%02d" % monat),
        (23, 29, "%7.4f" % tag),
        (31, 39, "%9.6f" % q),
        (42, 49, "%8.6f" % e),
        (52, 59, "%8.4f" % peri),
        (62, 69, "%8.4f" % knoten),
        (72, 79, "%8.4f" % ink),
        (82, 85, "2024"),
        (86, 87, "01"),
        (88, 89, "01"),
        (92, 95, "%4.1f" % H),
        (97, 100, "%4.1f" % G),
        (103, 158, ("C/2024 X%d (Synthetisch)" % nummer).ljust(56)),
        (160, 168, "MPEC 2024"),
    ]
    text = ""
    for von, bis, wert in felder:
        assert len(wert) == bis - von + 1, (von, wert)
        text = text.ljust(von - 1) + wert
    return text


def main():
    anzahl = int(sys.argv[1])
    zufall = random.Random(19)
    with open(sys.argv[2], "w", encoding="utf-8") as aus:
        for k in range(anzahl):
            art = k % 10
            if art < 6:
                e = zufall.uniform(0.05, 0.97)   # ellipses
            elif art < 8:
                e = zufall.uniform(0.97, 1.03)   # near-parabolic
            elif art == 8:
                e = 1.0                          # parabola
            else:
                e = zufall.uniform(1.03, 1.3)    # hyperbola
            jahr = zufall.randint(2022, 2028)
            monat = zufall.randint(1, 12)
            tag = zufall.uniform(1.0, 28.99)
            q = zufall.uniform(0.3, 6.0)
            aus.write(zeile(k + 1, jahr, monat, tag, q, e, zufall.uniform(0, 360),
                            zufall.uniform(0, 360), zufall.uniform(0, 180),
                            zufall.uniform(4.0, 16.0), zufall.uniform(2.0, 4.0)) + "\n")


if __name__ == "__main__":
    main()
