#!/usr/bin/env bash
# An independent client takes vantiro-sim for a classic LX200: INDI's indi_lx200classic under
# indiserver connects over a pseudo-terminal, reads the position, sets time and site, syncs,
# slews, and sets the elevation limits, the maximum slew rate and the tracking frequency; the
# driver reports no error on the way. Every wait is bounded; every process is stopped however
# the test ends.
set -u
sim_exe=${1:?usage: indi_e2e.sh PATH-TO-vantiro-sim}
dev="LX200 Classic"

for tool in indiserver indi_lx200classic indi_setprop indi_getprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "FEHLER: $tool fehlt (scripts/install-deps.sh installiert indi-bin)"
        exit 1
    fi
done

work=$(mktemp -d)
export HOME="$work" # the driver keeps its configuration under HOME
sim_pid="" indi_pid="" listen_pid="" port=""

cleanup() {
    for pid in $listen_pid $indi_pid $sim_pid; do
        kill "$pid" 2>/dev/null
    done
    for pid in $listen_pid $indi_pid $sim_pid; do
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FEHLER: $*"
    echo "--- Befehle am Simulator:"; cat "$work/commands.log" 2>/dev/null
    echo "--- indiserver:"; tail -20 "$work/indi.log" 2>/dev/null
    echo "--- Meldungen des Treibers:"; driver_messages
    exit 1
}

# The driver's messages to its clients (each a message="..." attribute of the XML stream).
driver_messages() { grep -o 'message="[^"]*"' "$work/driver.xml" 2>/dev/null; }

getprop() { timeout 5 indi_getprop -p "$port" -t 2 -1 "$dev.$1" 2>/dev/null; }
setprop() { timeout 5 indi_setprop -p "$port" "$dev.$1" || fail "indi_setprop $1"; }

# Where the record of the driver's messages stood when coordinates were last set (empty: none).
coords_from=""
coords_set() { coords_from=$(stat -c %s "$work/driver.xml" 2>/dev/null || echo 0); }
# The driver refused those coordinates: an error since, or its position in Alert.
refused() {
    [ -n "$coords_from" ] &&
        tail -c +$((coords_from + 1)) "$work/driver.xml" 2>/dev/null |
        grep -q -E '\[ERROR\]|name="EQUATORIAL_EOD_COORD" state="Alert"'
}

# wait_for SECONDS DESCRIPTION COMMAND...: retries the command until it succeeds; at once a
# failure when the driver refused the coordinates last set.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        refused && fail "$what: der Treiber weist die Koordinaten zurück"
        [ $SECONDS -ge $deadline ] && fail "nach ${seconds}s nicht erreicht: $what"
        sleep 0.25
    done
}

near() { awk -v a="$1" -v b="$2" -v tol="$3" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d <= tol) }'; }
prop_near() { local v; v=$(getprop "$1") && near "$v" "$2" "$3"; }
prop_is() { [ "$(getprop "$1")" = "$2" ]; }
logged() { grep -qF -- "$1" "$work/commands.log"; }

"$sim_exe" --pty --log "$work/commands.log" --slew-rate 20 --settle 300 --date-pause 300 \
    >"$work/sim.out" 2>"$work/sim.err" &
sim_pid=$!
wait_for 5 "Gerätepfad des Simulators" test -s "$work/sim.out"
pty=$(head -1 "$work/sim.out")
[ -e "$pty" ] || fail "kein Pseudo-Terminal: $pty"

for try in 1 2 3 4 5; do
    port=$((7700 + RANDOM % 2000))
    # Its local socket is machine-wide unless named: one of its own for each run.
    indiserver -u "$work/indiserver" -p "$port" indi_lx200classic >"$work/indi.log" 2>&1 &
    indi_pid=$!
    # A loaded machine starts the driver slowly; a port taken ends the server at once.
    up=""
    for _ in $(seq 40); do
        kill -0 "$indi_pid" 2>/dev/null || break
        getprop "CONNECTION.CONNECT" >/dev/null && { up=1; break; }
        sleep 0.25
    done
    [ -n "$up" ] && break
    kill "$indi_pid" 2>/dev/null; indi_pid=""
done
[ -n "$indi_pid" ] || fail "indiserver startet nicht"

# A client of its own that records everything the driver says, from before the connect on.
exec 3<>"/dev/tcp/127.0.0.1/$port" || fail "kein Mitschnitt der Treibermeldungen"
echo '<getProperties version="1.7"/>' >&3
cat <&3 >"$work/driver.xml" &
listen_pid=$!
exec 3>&-

echo "Verbinden über $pty"
wait_for 10 "Treiber bereit" prop_is "CONNECTION.CONNECT" "Off"
setprop "DEVICE_AUTO_SEARCH.INDI_ENABLED=Off;INDI_DISABLED=On"
setprop "DEVICE_PORT.PORT=$pty"
setprop "CONNECTION.CONNECT=On"
wait_for 15 "verbunden" prop_is "CONNECTION.CONNECT" "On"
# The simulator starts 45 degrees above the southern horizon of its first site (53d33' N).
wait_for 10 "Position gelesen" prop_near "EQUATORIAL_EOD_COORD.DEC" 8.55 0.01
logged ":GR#" || fail "keine Positionsabfrage"
logged ":GD#" || fail "keine Deklinationsabfrage"

echo "Zeit setzen"
setprop "TIME_UTC.UTC=2024-06-21T20:00:00;OFFSET=2"
wait_for 15 "Datum gesetzt" logged ":SC06/21/24#"
logged ":SL22:00:00#" || fail "Ortszeit nicht gesetzt"
wait_for 15 "Zeit übernommen" prop_is "TIME_UTC._STATE" "Ok"

echo "Standort setzen"
setprop "GEOGRAPHIC_COORD.LAT=52.5;LONG=13.4;ELEV=40"
wait_for 10 "Breite gesetzt" logged ":St+52*30#"
wait_for 10 "Länge gesetzt" logged ":Sg-13*24#"
wait_for 10 "Standort übernommen" prop_is "GEOGRAPHIC_COORD._STATE" "Ok"

echo "Synchronisieren"
setprop "ON_COORD_SET.SYNC=On"
coords_set
setprop "EQUATORIAL_EOD_COORD.RA=14.5;DEC=30"
wait_for 10 "Sync gesendet" logged ":CM#"
wait_for 10 "Position nach Sync (RA)" prop_near "EQUATORIAL_EOD_COORD.RA" 14.5 0.001
wait_for 10 "Position nach Sync (DEC)" prop_near "EQUATORIAL_EOD_COORD.DEC" 30 0.01

echo "Schwenken"
setprop "ON_COORD_SET.TRACK=On"
coords_set
setprop "EQUATORIAL_EOD_COORD.RA=15;DEC=35"
wait_for 10 "GoTo gesendet" logged ":MS#"
wait_for 30 "Ziel erreicht (RA)" prop_near "EQUATORIAL_EOD_COORD.RA" 15 0.001
wait_for 30 "Ziel erreicht (DEC)" prop_near "EQUATORIAL_EOD_COORD.DEC" 35 0.01
wait_for 30 "Schwenk beendet" prop_is "EQUATORIAL_EOD_COORD._STATE" "Ok"
coords_from=""

# Last, as the driver sends its maximum altitude with ":Sh", which a classic takes for the
# lowest altitude of a goto ("higher" limit).
echo "Höhengrenzen, Schwenkgeschwindigkeit und Nachführfrequenz setzen"
setprop "TELESCOPE_ELEVATION_SLEW_LIMIT.MIN_ALT=10;MAX_ALT=80"
wait_for 10 "untere Grenze gesetzt" logged ":So10*#"
wait_for 10 "obere Grenze gesetzt" logged ":Sh80#"
wait_for 10 "Höhengrenzen übernommen" prop_is "TELESCOPE_ELEVATION_SLEW_LIMIT._STATE" "Ok"
setprop "TELESCOPE_MAX_SLEW_RATE.RATE=4"
wait_for 10 "Schwenkgeschwindigkeit gesetzt" logged ":Sw4#"
wait_for 10 "Schwenkgeschwindigkeit übernommen" prop_is "TELESCOPE_MAX_SLEW_RATE._STATE" "Ok"
setprop "Tracking Frequency.trackFreq=59.5"
wait_for 10 "Frequenz gesetzt" logged ":ST059.5#"
wait_for 10 "Frequenz übernommen" prop_is "Tracking Frequency._STATE" "Ok"
wait_for 10 "Frequenz gelesen" prop_near "Tracking Frequency.trackFreq" 59.5 0.01

sleep 1 # let the last messages arrive
# INDI's check of its own empty telescope data (aperture 0 mm) is not about the telescope.
errors=$(driver_messages | grep -i -E "error|failed" | grep -v -E "Invalid range for .*(TELESCOPE|GUIDER)_") &&
    fail "der Treiber meldet Fehler: $errors"
driver_messages | grep -q . || fail "keine Meldungen des Treibers mitgeschnitten"

echo "indi_lx200classic: verbunden, Zeit, Standort, Sync, GoTo, Grenzen, Geschwindigkeit und Frequenz in Ordnung"
exit 0
