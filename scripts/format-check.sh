#!/usr/bin/env bash
# Fails when a C++ source or header under src/, tests/, bench/ or fuzz/ differs from what
# clang-format (the repository's .clang-format) would write, and prints where.
# Usage: scripts/format-check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if ! find src tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
  xargs -0 clang-format --dry-run -Werror; then
  echo "format check: the files above differ from clang-format's output (clang-format -i FILE)"
  exit 1
fi
echo "format check: every file as clang-format writes it"
