// The random player RANDOM(O): its status line and two pauses, then clock-seeded draws until
// one names an empty square.

#include "console/lifetime.h"
#include "game/board.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "game/players.h"
#include "game/turn_steps.h"
#include "state/program_state.h"

namespace zelkor {

using console::checkpoint;

Block random_o_turn() {
  if (game_has_ended()) return Block::game_over;
  state.random_o_moved = 0;
  checkpoint();
  state.chosen_square = "";
  checkpoint();
  state.mover_mark = "O";
  checkpoint();
  print_status_line(" RANDOM(O) THINKING!........................................GMS(");
  wait_play_delay();
  checkpoint();
  wait_play_delay();
  checkpoint();
  // A pick of 10 or of a taken square draws again; once the end test has passed a square is
  // free, and the draws soon name it.
  for (;;) {
    draw_random_pick();
    take_picked_square();
    if (!state.chosen_square.empty()) update_board();
    checkpoint();
    if (auto next = hand_over(PlayerRole::random, Mark::o)) return *next;
    checkpoint();
  }
}

}  // namespace zelkor
