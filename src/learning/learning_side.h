#pragma once

// One side of the learning store, X or O: its learning file, record variables and tallies.
// The writers, readers and counters are written once for a side, bound here.

#include <array>

#include "state/program_state.h"

namespace zelkor::learning {

struct LearningSide {
  const char* file_name;
  Text& file_name_variable;
  Text& record_game;
  Text& record_square;
  Int64& record_score;
  Int64& record_count;
  std::array<Int64, kSquares>& tallies;
};

LearningSide x_side();
LearningSide o_side();

// The index 0..8 of a square text "A".."I"; -1 for any other text ("a", " A", "J", "").
int square_index(const Text& square);

}  // namespace zelkor::learning
