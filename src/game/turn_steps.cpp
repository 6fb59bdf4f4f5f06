// The steps that several turn blocks share.

#include "game/turn_steps.h"

#include "console/clock.h"
#include "console/lifetime.h"
#include "console/random.h"
#include "console/screen.h"
#include "game/statements.h"
#include "state/program_state.h"

namespace zelkor {

using console::checkpoint;

// Stops at the first flag equal to 1, in this order; any other value, 2 included, counts as not
// ended.
bool game_has_ended() {
  if (state.x_won == 1) return true;
  checkpoint();
  if (state.o_won == 1) return true;
  checkpoint();
  if (state.board_full == 1) return true;
  checkpoint();
  return false;
}

void print_status_line(std::string_view text) {
  statement::print_line({text, console::number(state.games_played + 1), ")"});
}

void draw_random_pick() {
  console::seed_random(console::read_timer());
  checkpoint();
  state.random_pick = console::random_pick_of(console::next_random(), 10);
  checkpoint();
}

void take_picked_square() {
  // All nine passes run even after a match. For example, random_pick 3 with square[2] empty sets
  // chosen_square to C; a pick of 10 names no square, so chosen_square is unchanged.
  for (int k = 1; k <= kSquares; ++k) {
    if (state.random_pick == k && state.square[k - 1].empty()) {
      state.chosen_square = kSquareLetters[k - 1];
    }
    checkpoint();
  }
}

}  // namespace zelkor
