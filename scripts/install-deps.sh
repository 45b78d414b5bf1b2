#!/usr/bin/env bash
# Installs the Debian packages the build, the panel and the tests need, when they are missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang-format
    clang libclang-rt-dev llvm
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libqt6serialport6-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth
    indi-bin
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
