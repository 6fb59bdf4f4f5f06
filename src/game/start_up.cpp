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
using console::checkpoint;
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
  checkpoint();
  console::backend().show_window();
  checkpoint();
  console::set_screen_mode(11);
  checkpoint();
  console::delay_seconds(0.05);
  checkpoint();
  console::backend().centre_window();
  checkpoint();
  console::clear_screen();
  checkpoint();
}

void title_screen() {
  blank_lines(2);
  print_line({at_column(11), kLetterLine});
  checkpoint();
  blank_lines(2);
  // A tab past the 80th column counts round the line: 90 lands on column 10.
  print_line({at_column(90), kTitleLine});
  checkpoint();
  blank_lines(2);
  print_line({at_column(90), kProgramLine});
  checkpoint();
  blank_lines(2);
  print_line({at_column(90), kLearnsLine});
  checkpoint();
  blank_lines(2);
  print_line({at_column(90), kFilesLine});
  checkpoint();
  blank_lines(2);
  print_line({at_column(11), kLetterLine});
  checkpoint();
  blank_lines(2);
  print_prompt(kStartPrompt);
  checkpoint();
  console::input_values(state.start_answer);
  checkpoint();
}

void credits_screen() {
  console::clear_screen();
  checkpoint();
  blank_lines(4);
  print_line({kDreamLine});
  checkpoint();
  blank_lines(24);
  print_line({kCreditLine});
  checkpoint();
  state.play_speed = kCreditsPause;
  checkpoint();
  wait_play_delay();
  checkpoint();
}

void games_question() {
  do {
    console::clear_screen();
    checkpoint();
    blank_lines(2);
    print_prompt(kGamesPrompt);
    checkpoint();
    console::input_values(state.games_to_play);
    checkpoint();
  } while (state.games_to_play <= 0);
}

void play_speed_question() {
  for (;;) {
    console::clear_screen();
    checkpoint();
    blank_lines(2);
    print_prompt(kSpeedPrompt);
    checkpoint();
    console::input_values(state.play_speed);
    checkpoint();
    if (state.play_speed == 0) state.play_speed = kDefaultPlaySpeed;
    checkpoint();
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
