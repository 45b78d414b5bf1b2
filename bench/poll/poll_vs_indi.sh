#!/usr/bin/env bash
# Polling cost per query on a paced 9600-baud line, the panel against INDI's indi_lx200classic
# polling every 500 ms, both running at once, each on its own `vantiro-sim --pty --pace`: in each
# window the CPU time each polling process used (all its threads, from /proc) is divided by the
# commands its simulator logged meanwhile, so both figures share the machine's state. Then the
# panel runs once more with --log, from which the time a tick holds the event loop is read (first
# status query written to the last status reply read), and once under strace for a few seconds,
# which counts its reads of the line per query. Figures, not a test.
#
# usage: bench/poll/poll_vs_indi.sh [BUILD-DIR] [SECONDS] [WINDOWS]   (defaults: build, 60, 6)
set -u
build=$(cd "${1:-build}" && pwd) || exit 1
span=${2:-60}
windows=${3:-6}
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

# The panel on its simulator.
start_sim panel
panel_pty=$sim_pty
(cd "$work" && exec "$panel_exe" --port "$panel_pty" --connect >"$work/panel.out" 2>&1) &
panel_pid=$!
pids+=($panel_pid)

# INDI's classic LX200 driver under indiserver, on its own simulator, polling every 500 ms.
start_sim indi
indi_pty=$sim_pty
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
indi_setprop -p "$port" "$dev.DEVICE_PORT.PORT=$indi_pty"
indi_setprop -p "$port" "$dev.CONNECTION.CONNECT=On"
sleep 1
indi_setprop -p "$port" "$dev.POLLING_PERIOD.PERIOD_MS=500"
driver_pid=$(pgrep -P "$indi_pid" | head -1) # indiserver's one driver
[ -n "$driver_pid" ] || { echo "FEHLER: kein Treiberprozess"; exit 1; }
indi_period=$(timeout 5 indi_getprop -p "$port" -t 2 "$dev.POLLING_PERIOD.PERIOD_MS" 2>/dev/null |
    sed 's/.*=//')

# Both at once, window by window.
sleep "$warmup"
window=$((span / windows))
[ "$window" -ge 1 ] || window=1
echo "Fenster von ${window}s, INDI pollt alle ${indi_period:-?} ms:"
ratios=""
pc_all=0; pn_all=0; ic_all=0; in_all=0
for w in $(seq "$windows"); do
    pc0=$(cpu "$panel_pid"); pn0=$(lines "$work/panel.log")
    ic0=$(cpu "$driver_pid"); in0=$(lines "$work/indi.log")
    sleep "$window"
    pc1=$(cpu "$panel_pid"); pn1=$(lines "$work/panel.log")
    ic1=$(cpu "$driver_pid"); in1=$(lines "$work/indi.log")
    line=$(awk -v a="$pc0" -v b="$pc1" -v n=$((pn1 - pn0)) -v c="$ic0" -v d="$ic1" -v m=$((in1 - in0)) '
        BEGIN {
            p = (n > 0 ? 1000 * (b - a) / n : 0); i = (m > 0 ? 1000 * (d - c) / m : 0)
            printf "%.4f %.4f %.3f %d %d", p, i, (i > 0 ? p / i : 0), n, m
        }')
    read -r p i r n m <<<"$line"
    printf "  Fenster %d: vantiro %6d Abfragen %.3f ms je Abfrage | indi_lx200classic %5d Abfragen %.3f ms je Abfrage | Verhältnis %s\n" \
        "$w" "$n" "$p" "$m" "$i" "$r"
    ratios="$ratios $r"
    pc_all=$(awk -v x="$pc_all" -v a="$pc0" -v b="$pc1" 'BEGIN { printf "%.6f", x + b - a }')
    ic_all=$(awk -v x="$ic_all" -v a="$ic0" -v b="$ic1" 'BEGIN { printf "%.6f", x + b - a }')
    pn_all=$((pn_all + n)); in_all=$((in_all + m))
done
awk -v pc="$pc_all" -v pn="$pn_all" -v ic="$ic_all" -v in_="$in_all" 'BEGIN {
    p = 1000 * pc / pn; i = 1000 * ic / in_
    printf "vantiro            %6d Abfragen, %7.3f s CPU, %.3f ms je Abfrage\n", pn, pc, p
    printf "indi_lx200classic  %6d Abfragen, %7.3f s CPU, %.3f ms je Abfrage\n", in_, ic, i
    printf "Verhältnis Panel / INDI je Abfrage, ganze Zeit: %.2f\n", p / i
}'
echo "$ratios" | tr ' ' '\n' | grep . | sort -g | awk '
    { r[NR] = $1 } END { if (NR) printf "Verhältnis je Fenster: Median %.2f, %.2f bis %.2f über %d Fenster\n",
        (NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2), r[1], r[NR], NR }'
kill "$indi_pid"
kill "$panel_pid"
sleep 0.5

# How long a tick holds the event loop: from its first status query to its last status reply.
(cd "$work" && exec "$panel_exe" --port "$panel_pty" --connect --log "$work/ticks.log" \
    >"$work/panel2.out" 2>&1) &
panel_pid=$!
pids+=($panel_pid)
sleep 10
kill "$panel_pid"
awk '
    function ms(stamp) { split(substr(stamp, 12, 12), t, ":"); return (t[1] * 3600 + t[2] * 60 + t[3]) * 1000 }
    $2 == ">" && $3 == "#:GT#" { start = ms($1) }
    $2 == ">" && $3 == "#:GS#" { last = 1; next }
    last && $2 == "<" { if (start) { d = ms($1) - start; sum += d; n++; if (d > mx) mx = d } last = 0; start = 0 }
    END { if (n) printf "Ein Takt hält die Ereignisschleife %.1f ms (Mittel über %d Takte, höchstens %.0f ms; Leitung: 111 Bytes, 115.6 ms, Verhältnis %.3f)\n", sum / n, n, mx, sum / n / 115.625 }
' "$work/ticks.log"

# Reads of the line per query, for a few seconds under strace (which slows the panel: none of the
# figures above is taken under it).
if command -v strace >/dev/null; then
    sleep 0.5
    (cd "$work" && exec "$panel_exe" --port "$panel_pty" --connect >"$work/panel3.out" 2>&1) &
    panel_pid=$!
    pids+=($panel_pid)
    sleep 4
    timeout 3 strace -f -e trace=read,write -p "$panel_pid" -o "$work/strace.txt" 2>/dev/null
    kill "$panel_pid"
    awk '
        match($0, /write\([0-9]+, "#:/) { f = substr($0, RSTART + 6, RLENGTH - 6); sub(/,.*/, "", f); q[f]++ }
        match($0, /read\([0-9]+,/) { f = substr($0, RSTART + 5, RLENGTH - 5); sub(/,.*/, "", f); r[f]++ }
        END { for (f in q) printf "Lesungen der Leitung je Abfrage: %.2f (%d Abfragen)\n", r[f] / q[f], q[f] }
    ' "$work/strace.txt"
fi
