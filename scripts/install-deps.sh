#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those not yet installed.
# Usage: scripts/install-deps.sh [build|test]
set -euo pipefail

build_packages=(cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  freeglut3-dev libglew-dev libx11-dev libgl1-mesa-dri console-setup-linux)
test_packages=(clang-format libxext-dev xvfb xdotool x11-apps clang libclang-rt-14-dev strace
  util-linux e2fsprogs)

packages=("${build_packages[@]}")
if [ "${1:-build}" = test ]; then packages+=("${test_packages[@]}"); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
