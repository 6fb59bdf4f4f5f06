#pragma once

// ZELKOR's choice of square from its tallies, as a pure function. The rule is a countdown:
// the threshold T starts at the sum S of all nine tallies (occupied squares included) and
// falls by 1 after every pass; a pass takes the first empty square, A to I, whose tally is
// greater than T. The result is computed directly instead of pass by pass, so a large sum
// never makes the choice slow:
//   - m, the highest tally of an empty square, at most S: the first empty square whose tally
//     is m, at T = m - 1;
//   - m above S (only with negative tallies): the first empty square whose tally is above S,
//     at T = S.
// Sums wrap around in signed 64-bit, as the countdown's own arithmetic does. When every empty
// square holds the smallest 64-bit value no pass would ever take one: the choice is then the
// first empty square, at the lowest threshold.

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
