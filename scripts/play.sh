#!/usr/bin/env bash
# Installs what is missing, builds the game in Release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh build
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DZELKOR_TESTS=OFF -DZELKOR_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)" --target zelkor
exec build/release/src/zelkor
