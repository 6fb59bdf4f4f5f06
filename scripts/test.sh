#!/usr/bin/env bash
# Installs what is missing, checks the format, builds, and runs every test: the Release suite
# (unit, headless flow, reliability and end-to-end tests in Xvfb), the sanitizer runs and
# bounded fuzzing.
# Ends with the Release suite's own summary and one line for the whole command.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"

scripts/format-check.sh
cmake --preset release >/dev/null
cmake --build build/test -j"$jobs"
ctest --test-dir build/test -j"$jobs" --output-on-failure | tee build/test/ctest-summary.log
scripts/sanitize.sh
scripts/fuzz.sh

echo
echo "== Summary of the Release suite (the sanitizer runs and fuzzing above passed too)"
grep -E "tests passed|tests failed" build/test/ctest-summary.log
passed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' \
  build/test/ctest-summary.log | awk '{print $1 - $2}')
failed=$(sed -n 's/.*tests passed, \([0-9]*\) tests failed out of.*/\1/p' build/test/ctest-summary.log)
echo "${passed} passed, ${failed} failed"
