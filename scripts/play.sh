#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake --preset play >/dev/null
cmake --build build/release -j"$(nproc)" --target zelkor
exec build/release/src/zelkor
