#pragma once

// Which records a win teaches, in writing order. For every move k of the winner, from the
// last to the first, a group of records with the square of move k and the game text of a
// position shortly before it, taken from one of two series of snapshots: "own", in which the
// winner's moves carry the target file's mark, and "other", in which the loser's do. The
// first record scores 22 - n for a win in n moves and each further one a point less.

#include <cstdint>
#include <vector>

namespace zelkor::learning {

enum class Series { Own, Other };

struct WinRecord {
  Series series;
  int snapshot;  // the position after this many moves; 0 is the empty game
  int move;      // the record's square is the square of this move
  std::int64_t score;
};

// The records of a win in `move_count` moves; none unless it is 5 to 9.
std::vector<WinRecord> win_records(std::int64_t move_count);

}  // namespace zelkor::learning
