// The turns of the learning player, ZELKOR(X) and ZELKOR(O): the end tests, the THINKING! line
// and its pause, then the square: at random for the first move of the fifth game of a run of
// draws under LEARNING +, else by the countdown over the tallies read from its learning file.

#include "console/lifetime.h"
#include "game/board.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "game/players.h"
#include "game/square_choice.h"
#include "game/turn_steps.h"
#include "learning/learning_store.h"
#include "state/program_state.h"

namespace zelkor {

using console::checkpoint;

namespace {

// What differs between ZELKOR(X) and ZELKOR(O), bound to the state of that mark as the
// learning store binds its sides.
struct ZelkorSide {
  Mark mark;
  const char* status_text;
  Int16& moved;
  void (*tally_file)();
  std::array<Int64, kSquares>& tally;
  Int64& threshold;
};

ZelkorSide zelkor_x() {
  return {Mark::x,
          " ZELKOR(X) THINKING!........................................GMS(",
          state.zelkor_x_moved,
          &tally_x_file,
          state.x_tally,
          state.x_pick_threshold};
}

ZelkorSide zelkor_o() {
  return {Mark::o,
          " ZELKOR(O) THINKING!........................................GMS(",
          state.zelkor_o_moved,
          &tally_o_file,
          state.o_tally,
          state.o_pick_threshold};
}

// LEARNING + breaks a run of draws: the first move of its fifth game is played at random.
bool random_first_move_due() {
  return (state.learning_plus_answer == "y" || state.learning_plus_answer == "Y") &&
         state.game_type == kZelkorOVsZelkorX && state.move_count == 0 && state.draw_streak == 4;
}

void play_random_first_move() {
  do {
    draw_random_pick();
    take_picked_square();
  } while (state.chosen_square.empty());
}

void play_learned_move(const ZelkorSide& side) {
  side.tally_file();
  checkpoint();
  if (auto choice = choose_square(side.tally, state.square)) {
    side.threshold = choice->threshold;
    checkpoint();
    state.chosen_square = kSquareLetters[choice->square];
  }
  checkpoint();
}

// The steps of a turn up to its move; the caller hands over.
void zelkor_move(const ZelkorSide& side) {
  side.moved = 0;
  checkpoint();
  state.chosen_square = "";
  checkpoint();
  state.mover_mark = mark_text(side.mark);
  checkpoint();
  print_status_line(side.status_text);
  wait_play_delay();
  checkpoint();
  if (random_first_move_due()) {
    checkpoint();
    play_random_first_move();
  } else {
    checkpoint();
    play_learned_move(side);
  }
  update_board();
  checkpoint();
}

Block zelkor_turn(const ZelkorSide& side) {
  if (game_has_ended()) return Block::game_over;
  zelkor_move(side);
  if (auto next = hand_over(PlayerRole::zelkor, side.mark)) return *next;
  checkpoint();
  // Not reached: every move of ZELKOR raises its flag in a game type it plays in.
  return Block::game_over;
}

}  // namespace

Block zelkor_x_turn() {
  return zelkor_turn(zelkor_x());
}

Block zelkor_o_turn() {
  return zelkor_turn(zelkor_o());
}

}  // namespace zelkor
