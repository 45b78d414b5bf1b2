#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built with clang in build-fuzz, set up when missing).
#   scripts/fuzz.sh TARGET [SECONDS]   one target for SECONDS (default 60); Ctrl+C ends it
#   scripts/fuzz.sh --smoke [SECONDS]  every target for SECONDS each (default 5), as the tests do
#   scripts/fuzz.sh --list             the targets
# Seeds come from fuzz/corpus/TARGET; what the run adds stays in build-fuzz/corpus/TARGET, and a
# finding (the input that broke a check, with the log) lands in build-fuzz/findings/TARGET.
set -euo pipefail
cd "$(dirname "$0")/.."

build=build-fuzz
jobs=${JOBS:-$(nproc)}

# Configures every time (quick once set up), so that the target list is the current one.
configure() {
    if ! command -v clang++ >/dev/null; then
        echo "fuzzing needs clang and libFuzzer: scripts/install-deps.sh installs them" >&2
        exit 2
    fi
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DVANTIRO_FUZZ=ON -DVANTIRO_WITH_QT=ON -DVANTIRO_BENCH=OFF >/dev/null
}

targets() {
    configure
    cat "$build/fuzz-targets.txt"
}

# run TARGET SECONDS: fuzzes, prints one line of figures; fails on a finding.
run() {
    local t=$1 seconds=$2
    local work="$build/corpus/$t" findings="$build/findings/$t" log="$build/logs/$t.log"
    mkdir -p "$work" "$findings" "$build/logs"
    local status=0
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/fuzz/fuzz_$t" "$work" "fuzz/corpus/$t" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    local last runs
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $t: ${runs:-?} runs in ${seconds} s;$(sed -E 's/^#[0-9]+[[:space:]]+[A-Z]+//; s/ exec\/s.*//' <<<"$last")"
    if [ "$status" -ne 0 ]; then
        echo "fuzz $t: FINDING (status $status), log $log, input in $findings/:" >&2
        tail -n 40 "$log" >&2
        return 1
    fi
}

case "${1:-}" in
"" | -h | --help)
    sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//'
    exit 0
    ;;
--list)
    targets
    ;;
--smoke)
    seconds=${2:-5}
    all=$(targets)
    # shellcheck disable=SC2086
    cmake --build "$build" -j"$jobs" --target $(sed 's/^/fuzz_/' <<<"$all") >/dev/null
    passed=0 failed=0
    for t in $all; do
        if run "$t" "$seconds"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
    done
    echo "fuzz: $passed passed, $failed failed"
    [ "$failed" -eq 0 ]
    ;;
*)
    t=$1
    if ! targets | grep -qx "$t"; then
        echo "unknown fuzz target: $t (scripts/fuzz.sh --list)" >&2
        exit 2
    fi
    cmake --build "$build" -j"$jobs" --target "fuzz_$t" >/dev/null
    run "$t" "${2:-60}"
    ;;
esac
