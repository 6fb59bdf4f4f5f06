#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan + UBSan (build/fuzz), replays the kept
# crashers, then fuzzes every target for a bounded time, all targets at once when there are
# cores enough. Any crash, hang (a run over 10 s), memory past the bound or leak fails the
# run; the input that did it is left in build/fuzz/artifacts/. Once fixed, keep it under
# fuzz/regressions/<target>/ (the test build replays that folder).
# Usage: scripts/fuzz.sh [seconds per target]   (default $FUZZ_SECONDS, else 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-60}}"
targets=(field_reader line_entry)
# A learning-file field may be as long as the file: inputs up to 64 KiB, no single allocation
# over 64 MB, the process under 256 MB (a small quarantine, so the bound measures the program).
export ASAN_OPTIONS="quarantine_size_mb=16:detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
limits=(-timeout=10 -rss_limit_mb=256 -malloc_limit_mb=64 -max_len=65536)

cmake -S fuzz --preset fuzz >/dev/null
cmake --build build/fuzz -j"$(nproc)"
mkdir -p build/fuzz/artifacts

for t in "${targets[@]}"; do
  kept=(fuzz/regressions/"$t"/*)
  if [ -e "${kept[0]}" ]; then
    build/fuzz/"$t"_fuzz "${limits[@]}" "${kept[@]}" >build/fuzz/"$t".replay.log 2>&1 ||
      { cat build/fuzz/"$t".replay.log; echo "fuzz $t: a kept crasher fails again"; exit 1; }
  fi
done

run() {
  local t="$1"
  mkdir -p build/fuzz/work/"$t"
  # New inputs go to the work folder; the seed corpus in fuzz/corpus stays as committed.
  build/fuzz/"$t"_fuzz "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/artifacts/"$t"- \
    build/fuzz/work/"$t" fuzz/corpus/"$t" >build/fuzz/"$t".log 2>&1
}

pids=()
for t in "${targets[@]}"; do
  if [ "$(nproc)" -ge "${#targets[@]}" ]; then
    run "$t" &
    pids+=("$!")
  else
    run "$t" || true
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

failed=0
for t in "${targets[@]}"; do
  log=build/fuzz/"$t".log
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")"
  if grep -q '^Done [0-9]* runs' "$log"; then
    echo "fuzz $t: ${runs} inputs in ${seconds} s, peak RSS ${rss} MB, nothing found"
  else
    tail -n 40 "$log"
    echo "fuzz $t: FAILED after ${runs:-?} inputs (input kept in build/fuzz/artifacts/)"
    failed=1
  fi
done
exit "$failed"
