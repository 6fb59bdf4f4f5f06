// The one program state and its two resets.

#include "state/program_state.h"

namespace zelkor {

ProgramState state;

void clear_program_state() {
  state = ProgramState{};
}

void reset_game() {
  // Resets only the BoardState, TurnState and LearningWorkState parts through base references, so
  // the series part of state keeps its values across games.
  BoardState& board = state;
  board = BoardState{};
  // These fills must follow the BoardState{} assignment, which empties them.
  board.move_entry.fill("##");
  board.swapped_move_entry.fill("##");
  board.game_so_far = kEmptyGame;
  board.swapped_game_so_far = kEmptyGame;
  board.game_after_move[0] = kEmptyGame;

  static_cast<TurnState&>(state) = TurnState{};
  static_cast<LearningWorkState&>(state) = LearningWorkState{};
}

}  // namespace zelkor
