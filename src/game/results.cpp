// The end of a game and of a series: game_over counts and shows the result, lets the learning
// store learn from a win and starts the next game while games remain; series_end shows the
// totals and either ends the program or starts it again from the start-up.

#include "console/keyboard.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/blank_lines.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "learning/learning_store.h"
#include "state/program_state.h"

namespace zelkor {

using console::check_events;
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
  console::print_line({message});
  check_events();
  wait_play_delay();
  check_events();
}

void count_draw() {
  state.draw_streak = static_cast<Int16>(state.draw_streak + 1);
  check_events();
  if (state.draw_streak == kDrawRun) state.draw_streak = 0;
  check_events();
  state.draws = state.draws + 1;
  check_events();
  show_result(kDrawMessage);
}

void count_x_win() {
  state.draw_streak = 0;
  check_events();
  state.x_wins = state.x_wins + 1;
  check_events();
  show_result(kXWinsMessage);
  save_x_win_to_x_file();
  check_events();
  save_x_win_to_o_file();
  check_events();
}

void count_o_win() {
  state.draw_streak = 0;
  check_events();
  state.o_wins = state.o_wins + 1;
  check_events();
  show_result(kOWinsMessage);
  save_o_win_to_x_file();
  check_events();
  save_o_win_to_o_file();
  check_events();
}

}  // namespace

Block game_over() {
  state.games_to_play = state.games_to_play - 1;
  check_events();
  // A ninth move that completes a line is a win: board_full is not asked.
  if (state.x_won == 1) {
    count_x_win();
  } else {
    check_events();
    if (state.o_won == 1) {
      count_o_win();
    } else {
      count_draw();
    }
  }
  state.games_played = state.games_played + 1;
  check_events();
  if (state.games_to_play > 0) return Block::new_game;
  return Block::series_end;
}

Block series_end() {
  // Each counter starts the total from 0, so the total shown is that of the O file.
  count_x_file();
  check_events();
  count_o_file();
  check_events();
  blank_lines(1);
  console::print_line({" WINS! (O) =", number(state.o_wins), "  WINS! (X) =", number(state.x_wins),
                       "  DRAWS =", number(state.draws),
                       "  GAMES PLAYED =", number(state.games_played)});
  check_events();
  blank_lines(1);
  console::print_line({" LEARNING DATA TOTAL = ", number(state.learning_data_total)});
  check_events();
  blank_lines(2);
  console::print_prompt(kFinalPrompt);
  check_events();
  console::input_values(state.quit_answer);
  check_events();
  if (state.quit_answer == "Q") console::end_program();
  check_events();
  if (state.quit_answer == "q") console::end_program();
  check_events();
  // Any other answer starts the program again; the learning files keep what they hold.
  console::reset_for_restart();
  clear_program_state();
  return Block::start_up;
}

}  // namespace zelkor
