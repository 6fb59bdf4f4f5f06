// The countdown's choice of square, computed directly.

#include "game/square_choice.h"

#include <cstdint>
#include <limits>

namespace zelkor {

namespace {

// Two's-complement wrap-around, without signed overflow.
Int64 wrapping_sum(const std::array<Int64, kSquares>& tally) {
  std::uint64_t sum = 0;
  for (Int64 t : tally) sum += static_cast<std::uint64_t>(t);
  return static_cast<Int64>(sum);
}

}  // namespace

std::optional<SquareChoice> choose_square(const std::array<Int64, kSquares>& tally,
                                          const std::array<Text, kSquares>& board) {
  const Int64 sum = wrapping_sum(tally);
  std::optional<int> highest;
  for (int s = 0; s < kSquares; ++s) {
    if (board[s].empty() && (!highest || tally[s] > tally[*highest])) highest = s;
  }
  if (!highest) return std::nullopt;
  const Int64 m = tally[*highest];
  if (m > sum) {
    // The first pass already takes a square: the first empty one above the sum.
    for (int s = 0; s < kSquares; ++s) {
      if (board[s].empty() && tally[s] > sum) return SquareChoice{s, sum};
    }
  }
  if (m == std::numeric_limits<Int64>::min()) {
    return SquareChoice{*highest, std::numeric_limits<Int64>::min()};
  }
  // `highest` is the first empty square holding m, found once T has fallen to m - 1.
  return SquareChoice{*highest, m - 1};
}

}  // namespace zelkor
