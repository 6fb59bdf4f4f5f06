#!/usr/bin/env bash
# The benchmark command: installs what is missing, builds Release in build/bench, runs every
# benchmark and prints one table: figure, measured, reference (measured in the same run),
# ratio (measured / reference) and target. Each program's own report is kept in
# build/bench/results/. Takes a few minutes; the machine should be otherwise idle.
# Usage: scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs="$(nproc)"

build=build/bench
cmake --preset bench >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
results="$build/results"
rm -rf "$results"
mkdir -p "$results"
rows="$results/rows.txt"
: >"$rows"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
selfplay="$PWD/$build/tests/tools/zelkor_selfplay"

# Runs a benchmark program with its report in results/NAME.txt and keeps its table rows.
bench() {
  local name="$1"
  shift
  echo "== $name" >&2
  if "$@" >"$results/$name.txt" 2>&1; then
    grep '^ROW|' "$results/$name.txt" >>"$rows" || true
  else
    echo "ROW|$name: failed, see $results/$name.txt|-|-|-|-" >>"$rows"
  fi
}

# The value of field NAME in the driver's "done" line.
field() { sed -n "s/^done .*\b$1=\([^ ]*\).*/\1/p" "$2"; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# 1. The counted wait.
bench counted_wait "$build/bench/counted_wait_bench"

# 2. Readings of learning files of 1,000,000 records against wc -l.
if [ -x "$build/bench/learning_reading_bench" ]; then
  bench learning_reading "$build/bench/learning_reading_bench" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true
  # How much slower the general field reader makes a reading, beside the writers' form.
  measured() { grep -F "ROW|$1" "$results/learning_reading.txt" | head -1 | cut -d'|' -f3; }
  plain="$(measured "learning file: tally_x_file")"
  edited="$(measured "  every 10th line hand-edited: tally_x_file")"
  if [ -n "$plain" ] && [ -n "$edited" ]; then
    echo "ROW|  hand-edited tally_x_file, ms; ref: the plain file's|$edited|$plain|$(ratio "$edited" "$plain")|(how much slower)" >>"$rows"
  fi
else
  echo "ROW|learning-file readings: learning_reading_bench not built|-|-|-|-" >>"$rows"
fi

# 3. Memory: the same short series over learning files of 1,000,000 records each and over
# files of 1,000 records.
echo "== memory" >&2
if [ -x "$build/bench/make_learning_files" ]; then
  "$build/bench/make_learning_files" "$work/big" 1000000 >"$results/memory.txt"
  "$build/bench/make_learning_files" "$work/small" 1000 >>"$results/memory.txt"
  for folder in big small; do
    (cd "$work/$folder" && "$selfplay" --type 3 --games 3 --speed 1 --learn n --report-every 0) \
      >"$work/$folder.txt"
    cat "$work/$folder.txt" >>"$results/memory.txt"
  done
  big_mb="$(awk -v k="$(field peak_rss_kb "$work/big.txt")" 'BEGIN { printf "%.1f", k / 1024 }')"
  small_mb="$(awk -v k="$(field peak_rss_kb "$work/small.txt")" 'BEGIN { printf "%.1f", k / 1024 }')"
  echo "ROW|memory: peak RSS, 1,000,000 records a file; ref: 1,000, MB|$big_mb|$small_mb|$(ratio "$big_mb" "$small_mb")|<= 20 MB, ratio 1.0" >>"$rows"
else
  echo "ROW|memory: make_learning_files not built|-|-|-|-" >>"$rows"
fi

# 4. Self-play from empty learning files, with the pace every 1,000 games.
for series in "3 y RANDOM(O) v ZELKOR(X)" "2 y ZELKOR(O) v ZELKOR(X), LEARNING +"; do
  read -r type learn title <<<"$series"
  echo "== self-play $title" >&2
  mkdir -p "$work/type$type"
  log="$results/selfplay_type$type.txt"
  (cd "$work/type$type" && "$selfplay" --type "$type" --games 10000 --speed 1 --learn "$learn" \
    --report-every 1000) >"$log"
  games_per_s="$(field games_per_s "$log")"
  store="$(awk -v r="$(field reading_seconds "$log")" -v w="$(field writing_seconds "$log")" \
    'BEGIN { printf "%.3f", r + w }')"
  other="$(field other_seconds "$log")"
  echo "ROW|self-play $title, 10,000 games: games/s|$games_per_s|-|-|-" >>"$rows"
  echo "ROW|  learning files at the end: X, O bytes|$(field x_bytes "$log")|$(field o_bytes "$log")|-|-" >>"$rows"
  echo "ROW|  s outside the learning files; ref: s inside them|$other|$store|$(ratio "$other" "$store")|<= 1.0" >>"$rows"
done

# 5. The window under Xvfb.
if [ -x "$build/bench/window_bench" ]; then
  bench window "$build/bench/window_bench"
else
  echo "ROW|window: window_bench not built (ZELKOR_WINDOW off)|-|-|-|-" >>"$rows"
fi

echo
awk -F'|' '{ printf "%-66s %12s %12s %7s  %s\n", $2, $3, $4, $5, $6 }' \
  <(echo "ROW|figure|measured|reference|ratio|target") "$rows"
echo
echo "Reports of each program: $results/"
