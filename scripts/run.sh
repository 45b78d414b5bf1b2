#!/usr/bin/env bash
# Builds the four programs (the panel, vantiro-sim, vantiro-elements, vantiro-ephem; no tests)
# and starts the panel with the simulated telescope offered as port "Simulator".
# Settings (Vantiro.ini) and orbital elements (Bahnelem.dat) live in the directory you start it from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTIRO_TESTS=OFF \
    -DVANTIRO_BENCH=OFF >/dev/null
cmake --build "$root/build" -j"${JOBS:-$(nproc)}"
exec "$root/build/apps/panel/vantiro" --simulator "$@"
