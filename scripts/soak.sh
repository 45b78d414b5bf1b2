#!/usr/bin/env bash
# Soak run: the real panel polls the paced simulator (9600 baud on a pseudo-terminal) for
# MINUTES minutes (default 60), connected through --port/--connect. The panel's resident memory
# (VmRSS from /proc) is sampled every minute into a CSV, which is printed at the end with the
# growth over the run. Not part of the test command.
#
#   scripts/soak.sh [MINUTES]
#
# Needs a built tree (build/, or VANTIRO_BUILD=folder). Keeps its files in a fresh temporary
# folder (or VANTIRO_SOAK_DIR); the CSV is soak.csv there.
set -euo pipefail

minutes=${1:-60}
if ! [[ $minutes =~ ^[0-9]+$ ]] || ((minutes < 1)); then
    echo "Aufruf: scripts/soak.sh [MINUTEN]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTIRO_BUILD:-$root/build}
panel_exe=$build/apps/panel/vantiro
sim_exe=$build/sim/vantiro-sim
for exe in "$panel_exe" "$sim_exe"; do
    if [[ ! -x $exe ]]; then
        echo "soak: $exe fehlt (erst bauen: cmake --build build)" >&2
        exit 2
    fi
done

dir=${VANTIRO_SOAK_DIR:-$(mktemp -d -t vantiro-soak.XXXXXX)}
mkdir -p "$dir"
csv=$dir/soak.csv
sim_pid=""
panel_pid=""

stop() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}
trap 'stop "$panel_pid"; stop "$sim_pid"' EXIT

# The simulator prints its device path as its first line.
"$sim_exe" --pty --pace --log "$dir/sim.log" >"$dir/sim.out" 2>&1 &
sim_pid=$!
pty=""
for _ in $(seq 100); do
    pty=$(head -n 1 "$dir/sim.out" 2>/dev/null || true)
    [[ $pty == /dev/* ]] && break
    sleep 0.1
done
if [[ $pty != /dev/* ]]; then
    echo "soak: vantiro-sim nannte kein Gerät" >&2
    cat "$dir/sim.out" >&2
    exit 1
fi

(cd "$dir" && HOME=$dir XDG_CONFIG_HOME=$dir QT_QPA_PLATFORM=offscreen \
    exec "$panel_exe" --port "$pty" --connect >"$dir/panel.log" 2>&1) &
panel_pid=$!

rss_kb() {
    awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null
}
polls() {
    # Every poll ends with the sidereal-time query.
    grep -c ':GS#$' "$dir/sim.log" 2>/dev/null || true
}

echo "soak: $minutes min, Panel $panel_pid an $pty, Dateien in $dir"
echo "minute,seconds,rss_kb,polls" >"$csv"
start=$(date +%s)
status=0
for ((m = 0; m <= minutes; m++)); do
    # Sample m is taken m minutes after the start, whatever the sampling itself cost.
    wait_until=$((start + 60 * m))
    while (($(date +%s) < wait_until)); do
        if ! kill -0 "$panel_pid" 2>/dev/null; then break; fi
        sleep 1
    done
    if ! kill -0 "$panel_pid" 2>/dev/null; then
        echo "soak: das Panel lief nach $m min nicht mehr" >&2
        status=1
        break
    fi
    echo "$m,$(($(date +%s) - start)),$(rss_kb "$panel_pid"),$(polls)" >>"$csv"
done

# The panel's close box by SIGTERM: the settings are written and it ends by itself.
if kill -0 "$panel_pid" 2>/dev/null; then
    kill -TERM "$panel_pid"
    for _ in $(seq 150); do
        kill -0 "$panel_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$panel_pid" 2>/dev/null; then
        echo "soak: das Panel endete nicht auf SIGTERM" >&2
        status=1
    elif ! wait "$panel_pid"; then
        echo "soak: das Panel endete mit einem Fehler" >&2
        status=1
    fi
fi
panel_pid=""
ini_size=$(stat -c %s "$dir/Vantiro.ini" 2>/dev/null || echo 0)
[[ $ini_size == 168 ]] || { echo "soak: Vantiro.ini fehlt nach dem Ende" >&2; status=1; }

cat "$csv"
# Growth: the least-squares slope over the samples from minute 2 on (start-up settles first),
# and the last sample against the first of them.
awk -F, 'NR > 1 && $1 >= 2 && $3 != "" {
        n++; x = $1; y = $3; sx += x; sy += y; sxx += x * x; sxy += x * y
        if (n == 1) { first = y; firstm = x }
        last = y; lastm = x; if (y > peak) peak = y
        polls = $4
    }
    END {
        if (n < 2) { print "soak: zu wenige Messpunkte für eine Aussage"; exit }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
        printf "soak: %d Abfragen; RSS %d kB (min %d) -> %d kB (min %d), Spitze %d kB\n",
               polls, first, firstm, last, lastm, peak
        printf "soak: Steigung %.1f kB/h (kleinste Quadrate)\n", slope * 60
        # Growth means more than 1 MB per hour that also shows from the first to the last sample.
        grows = slope * 60 > 1024 && last - first > 1024
        print grows ? "soak: der Speicher WÄCHST" : "soak: der Speicher wächst nicht"
    }' "$csv"
exit $status
