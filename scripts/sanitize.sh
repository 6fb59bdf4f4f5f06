#!/usr/bin/env bash
# Builds and runs the tests under the sanitizers, one build at a time:
#   1. AddressSanitizer + UndefinedBehaviorSanitizer: every test (build/asan);
#   2. ThreadSanitizer: the test programs of the threaded parts (build/tsan): key buffer and
#      page sharing (console_tests), the headless flows (game_tests, zelkor_selfplay), stop
#      requests during learning (reliability_thread_tests), the window thread and the
#      orderly exit (window_tests, e2e_tests with the real program).
# Any report ends the run with a failure.
# Usage: scripts/sanitize.sh [asan|tsan]   (both when no argument is given)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
which="${1:-all}"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
ASAN_OPTIONS+=":strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Mesa's software renderer (llvmpipe) runs threads of its own whose locking ThreadSanitizer
# cannot see into (the library is not instrumented): its reports there are not ours.
mkdir -p build
printf 'called_from_lib:swrast_dri.so\nrace:swrast_dri.so\n' >build/tsan.supp
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/build/tsan.supp"


if [ "$which" = all ] || [ "$which" = asan ]; then
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer: every test"
  cmake --preset asan >/dev/null
  cmake --build build/asan -j"$jobs"
  ctest --test-dir build/asan -j"$jobs" --output-on-failure
fi

if [ "$which" = all ] || [ "$which" = tsan ]; then
  echo "== ThreadSanitizer: the threaded parts"
  cmake --preset tsan >/dev/null
  # Only the test programs that exist in this tree; ctest lists the others as "_NOT_BUILT".
  available="$(cmake --build build/tsan --target help | sed -n 's/^\.\.\. //p')"
  targets=()
  for t in console_tests game_tests zelkor_selfplay reliability_thread_tests window_tests \
    e2e_tests zelkor; do
    if grep -qx "$t" <<<"$available"; then targets+=("$t"); fi
  done
  cmake --build build/tsan -j"$jobs" --target "${targets[@]}"
  ctest --test-dir build/tsan -j"$jobs" --output-on-failure -E "_NOT_BUILT$|^fuzz_replay[.]"
fi
