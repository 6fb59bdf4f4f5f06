// The turns of a person playing X or O: the end-of-game test, then the move prompt until an
// entry names an empty square. A refused entry only redraws the board and asks again.

#include "console/lifetime.h"
#include "game/board.h"
#include "game/flow.h"
#include "game/players.h"
#include "game/statements.h"
#include "game/turn_steps.h"
#include "state/program_state.h"

namespace zelkor {

using console::checkpoint;

namespace {

// Only the whole texts "a".."i" are folded: "aa" or "a " stay as typed and name no square.
void fold_square_letter() {
  const Text& entry = state.chosen_square;
  if (entry.size() == 1 && entry[0] >= 'a' && entry[0] <= 'i') {
    state.chosen_square = Text(1, static_cast<char>(entry[0] - 'a' + 'A'));
  }
  checkpoint();
}

// Asks for the move of `mark` until a move is placed and handed over.
Block ask_for_move(Mark mark, const char* prompt) {
  for (;;) {
    state.mover_mark = mark_text(mark);
    checkpoint();
    statement::print_prompt(prompt);
    statement::input_values(state.chosen_square);
    fold_square_letter();
    for (int s = 0; s < kSquares; ++s) {
      if (state.chosen_square == kSquareLetters[s] && state.square[s].empty()) update_board();
      checkpoint();
    }
    if (auto next = hand_over(PlayerRole::human, mark)) return *next;
    // No checkpoint after the hand-over's last test: a refused entry has always gone straight
    // on to the redraw.
    state.mover_mark = "";
    checkpoint();
    update_board();
    checkpoint();
  }
}

}  // namespace

Block human_x_turn() {
  if (game_has_ended()) return Block::game_over;
  state.human_x_moved = 0;
  checkpoint();
  return ask_for_move(Mark::x, " HUMAN(X) MOVE! ENTER THE LETTER (A - I) FOR YOUR MOVE!  ");
}

Block human_o_turn() {
  if (game_has_ended()) return Block::game_over;
  state.human_o_moved = 0;
  checkpoint();
  return ask_for_move(Mark::o, " HUMAN(O) MOVE! ENTER THE LETTER (A - I) FOR YOUR MOVE!  ");
}

}  // namespace zelkor
