// The counted wait of play_speed passes.

#include "game/pacing.h"

#include <cstdint>

#include "console/backend.h"
#include "console/lifetime.h"
#include "state/program_state.h"

namespace zelkor {

void wait_play_delay() {
  // A pass is one increment, one compare and one relaxed load of the pending flag; the load
  // also keeps the compiler from folding the loop away. Counting in unsigned keeps the last
  // increment defined even for the largest play speed.
  const std::uint64_t passes = console::backend().counted_wait_passes(
      state.play_speed > 0 ? static_cast<std::uint64_t>(state.play_speed) : 0);
  std::uint64_t done = 0;
  // Unrolled, every pass still loads the flag but the count is tested only once in a group of
  // passes: a pass then costs about what a bare counted loop does.
#pragma GCC unroll 8
  for (; done < passes; ++done) {
    if (console::events_waiting()) [[unlikely]] {
      state.delay_counter = static_cast<Int64>(done + 1);
      console::checkpoint();
    }
  }
  state.delay_counter = static_cast<Int64>(done + 1);
}

}  // namespace zelkor
