// The start of every series: window and screen, the title screen, the credits during the long
// counted pause, and the two questions that hold for the series.

#include "console/backend.h"
#include "console/clock.h"
#include "console/keyboard.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/blank_lines.h"
#include "game/flow.h"
#include "game/pacing.h"
#include "state/program_state.h"

namespace zelkor {

using console::at_column;
using console::check_events;
using console::print_line;
using console::print_prompt;

namespace {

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

constexpr Int64 kCreditsPause = 1234567890;
constexpr Int64 kDefaultPlaySpeed = 123456789;

void prepare_window() {
  console::backend().hide_window();
  check_events();
  console::backend().show_window();
  check_events();
  console::set_screen_mode(11);
  check_events();
  console::delay_seconds(0.05);
  check_events();
  console::backend().centre_window();
  check_events();
  console::clear_screen();
  check_events();
}

void title_screen() {
  blank_lines(2);
  print_line({at_column(11), kLetterLine});
  check_events();
  blank_lines(2);
  // A tab past the 80th column counts round the line: 90 lands on column 10.
  print_line({at_column(90), kTitleLine});
  check_events();
  blank_lines(2);
  print_line({at_column(90), kProgramLine});
  check_events();
  blank_lines(2);
  print_line({at_column(90), kLearnsLine});
  check_events();
  blank_lines(2);
  print_line({at_column(90), kFilesLine});
  check_events();
  blank_lines(2);
  print_line({at_column(11), kLetterLine});
  check_events();
  blank_lines(2);
  print_prompt(kStartPrompt);
  check_events();
  console::input_values(state.start_answer);
  check_events();
}

void credits_screen() {
  console::clear_screen();
  check_events();
  blank_lines(4);
  print_line({kDreamLine});
  check_events();
  blank_lines(24);
  print_line({kCreditLine});
  check_events();
  state.play_speed = kCreditsPause;
  check_events();
  wait_play_delay();
  check_events();
}

void games_question() {
  do {
    console::clear_screen();
    check_events();
    blank_lines(2);
    print_prompt(kGamesPrompt);
    check_events();
    console::input_values(state.games_to_play);
    check_events();
  } while (state.games_to_play <= 0);
}

void play_speed_question() {
  for (;;) {
    console::clear_screen();
    check_events();
    blank_lines(2);
    print_prompt(kSpeedPrompt);
    check_events();
    console::input_values(state.play_speed);
    check_events();
    if (state.play_speed == 0) state.play_speed = kDefaultPlaySpeed;
    check_events();
    if (state.play_speed > 0) return;
  }
}

}  // namespace

Block start_up() {
  prepare_window();
  title_screen();
  credits_screen();
  games_question();
  play_speed_question();
  return Block::new_game;
}

}  // namespace zelkor
