#!/usr/bin/env bash
# Builds and runs every test: the normal build (unit, GUI, end-to-end), all of them again under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer (the Qt layer included: the
# renderer, the ports, the share server, the program's main; offscreen), a Release build of
# everything (GCC at -O3 warns where the other builds do not), src/ built without sim/, and a
# short run of each fuzz target (built with clang).
# The normal build's tests also install into a temporary prefix and validate what lands there
# (menu entry, metainfo, man pages), and make and list the Debian package (tests/install).
#   JOBS=N scripts/test.sh   N parallel jobs for the builds, 2N for the tests (default: all cores)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test

jobs=${JOBS:-$(nproc)}
export JOBS=$jobs
# The tests wait on serial lines, sockets, the simulator and the panel's ticks far more than they
# compute: twice as many run at once as there are jobs.
tests=$((jobs * 2))
export QT_QPA_PLATFORM=offscreen

# Tests and benchmarks on (scripts/run.sh switches them off in the same build folder).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTIRO_TESTS=ON -DVANTIRO_BENCH=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$tests" --timeout 300

# The whole tree with Qt under the sanitizers, and the whole ctest: a leak, an overflow or
# undefined behaviour anywhere, in a spawned panel or simulator too, fails its test.
# (VANTIRO_WITH_QT=ON said, so a tree configured without Qt earlier gets it.)
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVANTIRO_SANITIZE=ON -DVANTIRO_WITH_QT=ON \
      -DVANTIRO_BENCH=OFF
cmake --build build-asan -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j"$tests" --timeout 300

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
cmake --build build-release -j"$jobs"

# src/ on its own: its layers build without sim/ and without the program that joins the two.
# What counts here is what each file can include, not the code: no optimisation, no debug info.
cmake -S . -B build-layers -DCMAKE_BUILD_TYPE=None -DVANTIRO_TESTS=OFF \
      -DVANTIRO_BENCH=OFF \
      -DVANTIRO_LAYERS="src/text;src/cli;src/astro;src/toolkit;src/app;src/link;src/panel;src/control;src/qt"
cmake --build build-layers -j"$jobs"

# Each fuzz target for a few seconds, so that they keep building and their seeds keep passing.
scripts/fuzz.sh --smoke 5
