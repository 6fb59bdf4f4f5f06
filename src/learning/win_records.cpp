// The records a win teaches, in writing order.

#include "learning/win_records.h"

namespace zelkor::learning {

std::vector<WinRecord> win_records(std::int64_t move_count) {
  std::vector<WinRecord> records;
  if (move_count < 5 || move_count > 9) return records;
  const int n = static_cast<int>(move_count);
  const bool winner_moved_first = n % 2 == 1;
  std::int64_t score = 22 - n;
  auto add = [&](Series series, int snapshot, int move) {
    records.push_back({series, snapshot, move, score--});
  };
  for (int k = n; k >= 1; k -= 2) {
    if (k >= 3 && winner_moved_first) {
      add(Series::Own, k - 1, k);
      add(Series::Other, k - 1, k);
      add(Series::Other, k - 2, k);
    } else if (k >= 3) {
      add(Series::Own, k - 1, k);
      add(Series::Own, k - 2, k);
      add(Series::Other, k - 2, k);
    } else {
      // Move 2 follows the position after move 1; move 1 follows the empty game.
      add(Series::Own, k - 1, k);
    }
  }
  return records;
}

}  // namespace zelkor::learning
