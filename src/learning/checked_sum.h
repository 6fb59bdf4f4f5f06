#pragma once

// The sums of the learning store (tallies, the learning data total) stay in the signed 64-bit
// range: a sum beyond it raises the overflow error and leaves the total as it was.

#include "console/runtime_error.h"
#include "state/program_state.h"

namespace zelkor::learning {

inline void add_checked(Int64& total, Int64 value) {
  Int64 sum;
  if (__builtin_add_overflow(total, value, &sum)) {
    console::raise_error(console::ErrorNumber::overflow);
    return;
  }
  total = sum;
}

}  // namespace zelkor::learning
