#pragma once

// One row of the table that scripts/bench.sh prints: a figure, what was measured, its
// reference measured in the same run, their ratio and the target. Rows are lines of their own
// on standard output, marked so the script can pick them out of the benchmark reports.

#include <cstdio>

namespace zelkor::bench {

inline void print_row(const char* figure, double measured, double reference, const char* target) {
  const double ratio = reference > 0 ? measured / reference : 0;
  std::printf("ROW|%s|%.3f|%.3f|%.2f|%s\n", figure, measured, reference, ratio, target);
  std::fflush(stdout);
}

}  // namespace zelkor::bench
