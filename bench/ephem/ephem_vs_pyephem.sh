#!/bin/sh
# vantiro-ephem --all against the equivalent PyEphem script, side by side on this machine.
#
# Both compute 1000 synthetic comets (kometen_erzeugen.py: ellipses, near-parabolic orbits,
# parabolas, hyperbolas) for the same instants and site (Hamburg, 53.6 N 10 E, UT):
#   vantiro-ephem --all: topocentric right ascension and declination of J2000 (Kepler orbit,
#     the Sun series, light time, parallax) and the magnitude, one text line per comet;
#   pyephem_positionen.py: PyEphem's body.compute(observer) for each comet, which gives the
#     topocentric apparent position (equinox of date, with aberration and nutation), the
#     astrometric J2000 position and the magnitude, one line per comet.
# They are different theories, so the check is rough: 99 % of the J2000 positions must agree to
# an arc minute (vantiro's topocentric against PyEphem's astrometric geocentric one; the
# parallax of a comet is seconds of arc) and the median magnitude to a hundredth. The comets
# beyond an arc minute are listed: PyEphem 4.1.4 puts hyperbolas with e a little above 1 far
# from perihelion several AU off (one at 11.19 AU from the Sun where Kepler's equation, solved
# by hand and by vantiro's two solvers alike, gives 5.08 AU).
# Times are whole runs of each program (start, reading the elements, computing, writing), the
# best of 7: once for one instant and once for 24 hourly instants. The ratio is PyEphem's time
# over vantiro's. vantiro-ephem computes its lines on several threads (up to 8, as many as the
# processors it may run on allow; PyEphem's script runs on one), so its processor time (user and
# system, of the fastest run) and its time held to one processor are given as well.
#
# Usage: bench/ephem/ephem_vs_pyephem.sh [BUILD_DIR]   (needs python3-ephem)
# VANTIRO_EPHEM=PROGRAM measures another vantiro-ephem (an older build, say) in the same way.
set -eu
hier=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$hier/../../build}" && pwd)
python=${PYTHON:-/usr/bin/python3}
"$python" -c "import ephem" 2>/dev/null || { echo "PyEphem fehlt (python3-ephem)" >&2; exit 2; }
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
cd "$arbeit"
"$python" "$hier/kometen_erzeugen.py" 1000 CometEls.txt
"$build/tools/elements/vantiro-elements" import CometEls.txt --out Bahnelem.dat >/dev/null

"$python" - "${VANTIRO_EPHEM:-$build/tools/ephem/vantiro-ephem}" "$hier/pyephem_positionen.py" \
    "$python" <<'PY'
import json, math, os, resource, statistics, subprocess, sys, time

vantiro, skript, python = sys.argv[1:4]
ort = ["--zone", "0", "--no-dst", "--lat", "53.6N", "--lon", "10E"]
def v_befehl(anzahl):
    return [vantiro, "--all", "--date", "15.03.2024", "--time", "21:30:00", *ort,
            "--every", "60", "--count", str(anzahl)]
def p_befehl(anzahl):
    return [python, skript, "CometEls.txt", "2024/03/15", "21:30:00", "53.6", "10.0",
            "60", str(anzahl)]

# Agreement at one instant.
v = [json.loads(z) for z in subprocess.run(v_befehl(1) + ["--json"], check=True,
                                           capture_output=True, text=True).stdout.splitlines()]
p = [z.split("\t") for z in subprocess.run(p_befehl(1), check=True, capture_output=True,
                                           text=True).stdout.splitlines()]
assert len(v) == len(p) == 1000, (len(v), len(p))
def trennung(ra1, de1, ra2, de2):
    a1, d1, a2, d2 = map(math.radians, (ra1 * 15, de1, ra2 * 15, de2))
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2)
    return math.degrees(math.acos(max(-1.0, min(1.0, c)))) * 60
winkel, hell, weit = [], [], []
elemente = [z for z in open("CometEls.txt", encoding="utf-8") if z.strip()]
for a, b, z in zip(v, p, elemente):
    assert a["name"] == b[0], (a["name"], b[0])
    w = trennung(a["ra_hours"], a["dec_deg"], float(b[4]), float(b[5]))
    winkel.append(w)
    hell.append(abs(a["mag"] - float(b[3])))
    if w >= 1.0:
        weit.append("  %s: %.1f', q %s, e %s" % (a["name"], w, z[30:39].strip(), z[41:49]))
winkel.sort()
print("Abweichung der J2000-Örter (Bogenminuten): Median %.3f, 95 %% %.3f, größte %.3f"
      % (statistics.median(winkel), winkel[949], winkel[-1]))
print("Abweichung der Helligkeit (mag): Median %.3f, größte %.3f"
      % (statistics.median(hell), max(hell)))
print("Weiter als eine Bogenminute: %d" % len(weit))
print("\n".join(weit))
ok = winkel[989] < 1.0 and statistics.median(hell) < 0.01

def prozessorzeit():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime

# The fastest of the runs, and the processor time that run took.
def bestzeit(befehl, laeufe=7):
    beste, cpu = float("inf"), 0.0
    for _ in range(laeufe):
        c, t = prozessorzeit(), time.perf_counter()
        subprocess.run(befehl, check=True, stdout=subprocess.DEVNULL)
        t, c = time.perf_counter() - t, prozessorzeit() - c
        if t < beste:
            beste, cpu = t, c
    return beste, cpu

# Held to one processor: this script is, while it starts the runs, and they inherit it.
def auf_einem(befehl):
    alle = os.sched_getaffinity(0)
    os.sched_setaffinity(0, {min(alle)})
    try:
        return bestzeit(befehl)[0]
    finally:
        os.sched_setaffinity(0, alle)

for anzahl in (1, 24):
    (tv, cv), (tp, _) = bestzeit(v_befehl(anzahl)), bestzeit(p_befehl(anzahl))
    t1 = auf_einem(v_befehl(anzahl))
    n = 1000 * anzahl
    print("%2d Zeitpunkt(e), %d Örter: vantiro-ephem %.1f ms (%.2f us/Ort), PyEphem %.1f ms "
          "(%.2f us/Ort): %.1fx" % (anzahl, n, tv * 1e3, tv * 1e6 / n, tp * 1e3, tp * 1e6 / n,
                                    tp / tv))
    print("   vantiro-ephem: Prozessorzeit %.1f ms; auf einem Prozessor %.1f ms: %.1fx"
          % (cv * 1e3, t1 * 1e3, tp / t1))
if not ok:
    print("Die Örter weichen mehr als erwartet voneinander ab", file=sys.stderr)
    sys.exit(1)
PY
