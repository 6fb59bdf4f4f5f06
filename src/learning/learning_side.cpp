// The X and O sides of the learning store, bound to their program variables.

#include "learning/learning_side.h"

#include "learning/learning_store.h"

namespace zelkor::learning {

LearningSide x_side() {
  return {kXLearningFileName,    state.x_learning_file_name, state.x_record_game,
          state.x_record_square, state.x_record_score,       state.x_record_count,
          state.x_tally};
}

LearningSide o_side() {
  return {kOLearningFileName,    state.o_learning_file_name, state.o_record_game,
          state.o_record_square, state.o_record_score,       state.o_record_count,
          state.o_tally};
}

int square_index(const Text& square) {
  if (square.size() != 1 || square[0] < 'A' || square[0] > 'I') return -1;
  return square[0] - 'A';
}

}  // namespace zelkor::learning
