#!/usr/bin/env bash
# Builds the panel and starts it with the simulated telescope offered as port "Simulator".
# Settings (Vantiro.ini) and orbital elements (Bahnelem.dat) live in the directory you start it from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$root/build" -j"$(nproc)" --target vantiro
exec "$root/build/src/qt/vantiro" --simulator "$@"
