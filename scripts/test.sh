#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; prints the test runner's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"

cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test -j"$jobs" --output-on-failure
scripts/sanitize.sh
scripts/fuzz.sh
