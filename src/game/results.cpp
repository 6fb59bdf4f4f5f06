// The end of a game and of a series: game_over counts and shows the result, lets the learning
// store learn from a win and starts the next game while games remain; series_end shows the
// totals and either ends the program or starts it again from the start-up.

#include "console/lifetime.h"
#include "console/screen.h"
#include "game/blank_lines.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "game/statements.h"
#include "learning/learning_store.h"
#include "state/program_state.h"

namespace zelkor {

using console::checkpoint;
using console::number;

namespace {

constexpr const char* kDrawMessage =
    "....ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW!....";
constexpr const char* kXWinsMessage =
    "(X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS!";
constexpr const char* kOWinsMessage =
    "(O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS!";
constexpr const char* kFinalPrompt = " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ";

// A fifth draw in a row starts the count again, so LEARNING + acts in every fifth game.
constexpr Int16 kDrawRun = 5;

void show_result(const char* message) {
  statement::print_line({message});
  wait_play_delay();
  checkpoint();
}

void count_draw() {
  state.draw_streak = static_cast<Int16>(state.draw_streak + 1);
  checkpoint();
  if (state.draw_streak == kDrawRun) state.draw_streak = 0;
  checkpoint();
  state.draws = state.draws + 1;
  checkpoint();
  show_result(kDrawMessage);
}

void count_x_win() {
  state.draw_streak = 0;
  checkpoint();
  state.x_wins = state.x_wins + 1;
  checkpoint();
  show_result(kXWinsMessage);
  save_x_win_to_x_file();
  checkpoint();
  save_x_win_to_o_file();
  checkpoint();
}

void count_o_win() {
  state.draw_streak = 0;
  checkpoint();
  state.o_wins = state.o_wins + 1;
  checkpoint();
  show_result(kOWinsMessage);
  save_o_win_to_x_file();
  checkpoint();
  save_o_win_to_o_file();
  checkpoint();
}

}  // namespace

Block game_over() {
  state.games_to_play = state.games_to_play - 1;
  checkpoint();
  // A ninth move that completes a line is a win: board_full is not asked.
  if (state.x_won == 1) {
    count_x_win();
  } else {
    checkpoint();
    if (state.o_won == 1) {
      count_o_win();
    } else {
      count_draw();
    }
  }
  state.games_played = state.games_played + 1;
  checkpoint();
  if (state.games_to_play > 0) return Block::new_game;
  return Block::series_end;
}

Block series_end() {
  // Each counter starts the total from 0, so the total shown is that of the O file.
  count_x_file();
  checkpoint();
  count_o_file();
  checkpoint();
  blank_lines(1);
  statement::print_line({" WINS! (O) =", number(state.o_wins),
                         "  WINS! (X) =", number(state.x_wins), "  DRAWS =", number(state.draws),
                         "  GAMES PLAYED =", number(state.games_played)});
  blank_lines(1);
  statement::print_line({" LEARNING DATA TOTAL = ", number(state.learning_data_total)});
  blank_lines(2);
  statement::print_prompt(kFinalPrompt);
  statement::input_values(state.quit_answer);
  if (state.quit_answer == "Q") console::end_program();
  checkpoint();
  if (state.quit_answer == "q") console::end_program();
  checkpoint();
  // Any other answer starts the program again; the learning files keep what they hold.
  console::reset_for_restart();
  clear_program_state();
  return Block::start_up;
}

}  // namespace zelkor
