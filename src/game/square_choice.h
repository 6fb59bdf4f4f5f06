#pragma once

// ZELKOR's choice of square from its tallies, as a pure function. The rule is a countdown:
// the threshold T starts at the sum S of all nine tallies (taken squares too) and falls by 1
// after every pass; a pass takes the first empty square, A to I, whose tally is above T.
// Computed directly, so that a large sum never makes it slow:
//   - m, the highest tally of an empty square, at most S: the first empty square holding m,
//     at T = m - 1;
//   - m above S (only with negative tallies): the first empty square above S, at T = S.
// The trap: S wraps around in signed 64-bit as the countdown's arithmetic does, and when every
// empty square holds the smallest 64-bit value no pass takes one; the choice is then the first
// empty square, at that lowest threshold.

#include <array>
#include <optional>

#include "state/program_state.h"

namespace zelkor {

struct SquareChoice {
  int square = 0;       // 0..8 for A..I
  Int64 threshold = 0;  // the T of the pass that took it
};

// No choice when every square is taken.
std::optional<SquareChoice> choose_square(const std::array<Int64, kSquares>& tally,
                                          const std::array<Text, kSquares>& board);

}  // namespace zelkor
