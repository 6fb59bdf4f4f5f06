// The start of every series: window and screen, the title screen, the credits during the long
// counted pause, and the two questions that hold for the series.

#include "console/backend.h"
#include "console/clock.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/blank_lines.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "game/statements.h"
#include "state/program_state.h"

namespace zelkor {

using console::at_column;
using console::checkpoint;

namespace {

// Border printed above and below the title lines, both times at column 11.
constexpr const char* kLetterLine = "OXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXO";
constexpr const char* kTitleLine = "       { TRELLQUANDIMORVEK } O&X AUTO SELF LEARNING ";
constexpr const char* kProgramLine = "                      TIC-TAC-TOE PROGRAM ";
constexpr const char* kLearnsLine = "          LEARNS FROM EVERY GAME IT WINS OR LOSES ";
constexpr const char* kFilesLine = "          AND KEEPS WHAT IT LEARNS BESIDE THE PROGRAM ";
constexpr const char* kStartPrompt = " PRESS (ENTER) TO START PROGRAM! ";
constexpr const char* kDreamLine = " This was a Small Dream... Now it's Reality! :) ";
constexpr const char* kCreditLine = " Written with patience, one square at a time. ";
constexpr const char* kGamesPrompt = " ENTER HOW MANY GAMES TO PLAY ";
constexpr const char* kSpeedPrompt = " ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ";

// Every window and screen service here is followed by its own checkpoint, since none of them is a
// statement from statements.h, which carry their checkpoints with them.
void prepare_window() {
  console::backend().hide_window();
  checkpoint();
  console::backend().show_window();
  checkpoint();
  console::set_screen_mode(11);
  checkpoint();
  console::delay_seconds(0.05);
  checkpoint();
  console::backend().centre_window();
  checkpoint();
  statement::clear_screen();
}

void title_screen() {
  blank_lines(2);
  statement::print_line({at_column(11), kLetterLine});
  blank_lines(2);
  // A tab past the 80th column counts round the line: 90 lands on column 10.
  statement::print_line({at_column(90), kTitleLine});
  blank_lines(2);
  statement::print_line({at_column(90), kProgramLine});
  blank_lines(2);
  statement::print_line({at_column(90), kLearnsLine});
  blank_lines(2);
  statement::print_line({at_column(90), kFilesLine});
  blank_lines(2);
  statement::print_line({at_column(11), kLetterLine});
  blank_lines(2);
  statement::print_prompt(kStartPrompt);
  // The answer only holds the title screen until the player responds; nothing here tests
  // start_answer.
  statement::input_values(state.start_answer);
}

void credits_screen() {
  statement::clear_screen();
  blank_lines(4);
  statement::print_line({kDreamLine});
  blank_lines(24);
  statement::print_line({kCreditLine});
  // The credits pause borrows the play-speed delay: play_speed is set to kCreditsPause so that
  // wait_play_delay waits that long, and play_speed_question overwrites it afterwards.
  state.play_speed = kCreditsPause;
  checkpoint();
  wait_play_delay();
  checkpoint();
}

// Repeats, clearing the screen each time, until the count is at least 1; a count of 0 or a
// negative count asks again.
void games_question() {
  do {
    statement::clear_screen();
    blank_lines(2);
    statement::print_prompt(kGamesPrompt);
    statement::input_values(state.games_to_play);
  } while (state.games_to_play <= 0);
}

void play_speed_question() {
  for (;;) {
    statement::clear_screen();
    blank_lines(2);
    statement::print_prompt(kSpeedPrompt);
    statement::input_values(state.play_speed);
    // A 0 answer becomes kDefaultPlaySpeed, so it passes the test below; a negative answer redraws
    // the prompt.
    if (state.play_speed == 0) state.play_speed = kDefaultPlaySpeed;
    checkpoint();
    if (state.play_speed > 0) return;
  }
}

}  // namespace

// The order matters: the credits must run before the speed question, which replaces the credits'
// play_speed. The next block is always new_game.
Block start_up() {
  prepare_window();
  title_screen();
  credits_screen();
  games_question();
  play_speed_question();
  return Block::new_game;
}

}  // namespace zelkor
