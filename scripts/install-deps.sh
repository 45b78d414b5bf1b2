#!/usr/bin/env bash
# Installs the Debian packages that are missing; prints nothing and runs no package command when
# all are there.
#   scripts/install-deps.sh run     building the four programs, running the panel and making its
#                                   Debian package (cpack -G DEB)
#   scripts/install-deps.sh [test]  also the tests, benchmarks, fuzzing and the package checks
# Waits up to 5 minutes for another apt or dpkg to release the package lock. Root runs apt-get
# itself, another user through sudo; without sudo it says the command to run as root.
set -euo pipefail

run_packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-serialport-dev qt6-httpserver-dev qt6-websockets-dev qt6-translations-l10n
    fonts-liberation2 fonts-dejavu-core
    librsvg2-bin file
)
test_packages=(
    clang-format clang libclang-rt-dev llvm
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xdotool imagemagick x11-utils mmdebstrap
    indi-bin python3-ephem libnova-dev stellarium chromium
    desktop-file-utils appstream appstream-compose mandoc groff dpkg-dev lintian
)

case "${1:-test}" in
run) packages=("${run_packages[@]}") ;;
test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "Aufruf: scripts/install-deps.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    # A virtual or unknown name is never "installed": the lists hold real package names only.
    if ! dpkg-query -W -f='${db:Status-Status}\n' "$p" 2>/dev/null | grep -qx installed; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        # No way to root from here: say what to run as root instead of failing on "sudo".
        echo "scripts/install-deps.sh: es fehlen Debian-Pakete, und ohne root geht das nur mit sudo," \
            "das hier fehlt. Als root ausführen (etwa mit su -):" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -q -o DPkg::Lock::Timeout=300)
$sudo "${apt[@]}" update
$sudo "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
