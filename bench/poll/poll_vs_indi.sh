#!/usr/bin/env bash
# Polling cost per query on a paced 9600-baud line, the panel against INDI's indi_lx200classic:
# each polls its own `vantiro-sim --pty --pace` for a while; the CPU time the polling process used
# (utime + stime from /proc/PID/stat) is divided by the commands its simulator logged meanwhile.
# Then the panel runs once more with --log, from which the time a tick holds the event loop is
# read (first status query written to the last status reply read). Figures, not a test.
#
# usage: bench/poll/poll_vs_indi.sh [BUILD-DIR] [SECONDS]   (defaults: build, 60)
set -u
build=$(cd "${1:-build}" && pwd) || exit 1
span=${2:-60}
warmup=3
sim_exe=$build/sim/vantiro-sim
panel_exe=$build/apps/panel/vantiro
for f in "$sim_exe" "$panel_exe"; do
    [ -x "$f" ] || { echo "FEHLER: $f fehlt (erst bauen)"; exit 1; }
done
for tool in indiserver indi_lx200classic indi_setprop indi_getprop; do
    command -v "$tool" >/dev/null || { echo "FEHLER: $tool fehlt (Paket indi-bin)"; exit 1; }
done

work=$(mktemp -d)
export HOME="$work" QT_QPA_PLATFORM=offscreen
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    sleep 0.3
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

ticks=$(getconf CLK_TCK)
# CPU seconds a process has used, all its threads: from schedstat (nanoseconds) where the kernel
# keeps it, else utime + stime from stat (clock ticks, coarse for INDI's few queries).
cpu() {
    if [ -r "/proc/$1/schedstat" ]; then
        cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%.6f\n", s / 1e9 }'
    else
        awk -v t="$ticks" '{ sub(/^.*\) /, ""); printf "%.4f\n", ($12 + $13) / t }' "/proc/$1/stat"
    fi
}
lines() { wc -l <"$1"; }

# start_sim NAME: a paced simulator logging to $work/NAME.log; sets sim_pty.
start_sim() {
    "$sim_exe" --pty --pace --log "$work/$1.log" >"$work/$1.out" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do [ -s "$work/$1.out" ] && break; sleep 0.1; done
    sim_pty=$(head -1 "$work/$1.out" | grep -o '/dev/[^ ]*')
    [ -e "$sim_pty" ] || { echo "FEHLER: kein Pseudo-Terminal"; exit 1; }
}

# measure NAME PID LABEL: CPU ms per query over the span, after the warm-up, NAME's simulator
# counting the queries; sets per_query.
measure() {
    sleep "$warmup"
    local c0 n0 c1 n1
    c0=$(cpu "$2"); n0=$(lines "$work/$1.log")
    sleep "$span"
    c1=$(cpu "$2"); n1=$(lines "$work/$1.log")
    local used
    used=$(awk -v a="$c0" -v b="$c1" 'BEGIN { printf "%.3f", b - a }')
    per_query=$(awk -v c="$used" -v n=$((n1 - n0)) \
        'BEGIN { printf "%.3f", (n > 0 ? 1000 * c / n : 0) }')
    printf "%-18s %6d Abfragen in %ss, %7.3f s CPU, %s ms je Abfrage\n" "$3" $((n1 - n0)) \
        "$span" "$used" "$per_query"
}

# The panel.
start_sim panel
(cd "$work" && exec "$panel_exe" --port "$sim_pty" --connect >"$work/panel.out" 2>&1) &
panel_pid=$!
pids+=($panel_pid)
measure panel "$panel_pid" vantiro
panel_cost=$per_query
kill "$panel_pid"

# INDI's classic LX200 driver under indiserver.
start_sim indi
port=""
for _ in 1 2 3 4 5; do
    port=$((7700 + RANDOM % 2000))
    indiserver -u "$work/indiserver" -p "$port" indi_lx200classic >"$work/indiserver.log" 2>&1 &
    indi_pid=$!
    sleep 1
    if kill -0 "$indi_pid" 2>/dev/null &&
        timeout 5 indi_getprop -p "$port" -t 2 "LX200 Classic.CONNECTION.CONNECT" >/dev/null 2>&1; then
        pids+=($indi_pid)
        break
    fi
    kill "$indi_pid" 2>/dev/null
    indi_pid=""
done
[ -n "$indi_pid" ] || { echo "FEHLER: indiserver startet nicht"; exit 1; }
dev="LX200 Classic"
indi_setprop -p "$port" "$dev.DEVICE_AUTO_SEARCH.INDI_ENABLED=Off;INDI_DISABLED=On"
indi_setprop -p "$port" "$dev.DEVICE_PORT.PORT=$sim_pty"
indi_setprop -p "$port" "$dev.CONNECTION.CONNECT=On"
driver_pid=$(pgrep -P "$indi_pid" | head -1) # indiserver's one driver
[ -n "$driver_pid" ] || { echo "FEHLER: kein Treiberprozess"; exit 1; }
measure indi "$driver_pid" indi_lx200classic
indi_cost=$per_query

awk -v p="$panel_cost" -v i="$indi_cost" \
    'BEGIN { if (i > 0) printf "Verhältnis Panel / INDI je Abfrage: %.2f\n", p / i }'

# How long a tick holds the event loop: from its first status query to its last status reply.
(cd "$work" && exec "$panel_exe" --port "$sim_pty" --connect --log "$work/ticks.log" \
    >"$work/panel2.out" 2>&1) &
panel_pid=$!
pids+=($panel_pid)
kill "$indi_pid"
sleep 8
kill "$panel_pid"
awk '
    function ms(stamp) { split(substr(stamp, 12, 12), t, ":"); return (t[1] * 3600 + t[2] * 60 + t[3]) * 1000 }
    $2 == ">" && $3 == "#:GT#" { start = ms($1) }
    $2 == ">" && $3 == "#:GS#" { last = 1; next }
    last && $2 == "<" { if (start) { sum += ms($1) - start; n++ } last = 0; start = 0 }
    END { if (n) printf "Ein Takt hält die Ereignisschleife %.1f ms (Mittel über %d Takte, 9600 Baud)\n", sum / n, n }
' "$work/ticks.log"
