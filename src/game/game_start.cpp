// The start of every game: new_game resets the per-game state and hands the first move to the
// turn of the mark that moves first; in the first game of a series it falls through to
// options_menu, which shows the help screen and the menu, asks the options of the chosen game
// type and settles the first mover.

#include <array>

#include "console/clock.h"
#include "console/lifetime.h"
#include "console/random.h"
#include "console/screen.h"
#include "game/blank_lines.h"
#include "game/board.h"
#include "game/flow.h"
#include "game/players.h"
#include "game/statements.h"
#include "state/program_state.h"

namespace zelkor {

using console::at_column;
using console::checkpoint;

namespace {

constexpr const char* kMenuTitle = "                   { TRELLQUANDIMORVEK } ";
constexpr std::array<const char*, 15> kHelpLines = {
    " This final version plays as perfect as possible for a learning Tic-Tac-Toe...",
    " program :) The learning data is saved in two files PELMORIQDATA1.TXT and...",
    " PELMORIQDATA2.TXT ",
    " For the Strongest learning the Random games are not saved by default! but it...",
    " is possible by using the Yes/No option ? this can be used to Test the program.",
    " It is recommended to use & save different learning data in seperate folders...",
    " and a copy of the program,as the learning files cannot be renamed to work!",
    " The New! Human v Human option can be used to Train the program quickly as an...",
    " option,the Stronger the player the Stronger the program! :) and it can of...",
    " course be used by two players to play games :) ",
    " The last option when playing ZELKOR(O) V ZELKOR(X) matches is...eventually...",
    " they will reach a Draw! so again using the Yes/No option ? it is possible...",
    " to use (LEARNING +) where if there are 4 Draws! in a row then a Random first...",
    " move will be played,this will break the Stalemate and increase the learning ?..",
    " in a different way to Human v Zelkor games played,a kind of lazy learning :)",
};
constexpr const char* kMenuLine1 = " HUMAN(O) V ZELKOR(X) = 1    :   ZELKOR(O) V ZELKOR(X) = 2 ";
constexpr const char* kMenuLine2 = " RANDOM(O) V ZELKOR(X) = 3   :   HUMAN(O) V HUMAN(X) = 4 ";
constexpr const char* kGameTypePrompt = "                              ENTER THE GAME TYPE... ";
constexpr const char* kLearningPlusPrompt =
    " FOR THE ZELKOR(O) V ZELKOR(X) GAMES (LEARNING +) (Y) = YES  (N) = NO ";
constexpr const char* kRandomLearningPrompt =
    " DO YOU WANT TO USE LEARNING FOR THE RANDOM GAMES ? (Y) = YES  (N) = NO ";
constexpr const char* kFirstMoverPromptHumanOVsZelkorX =
    " ENTER WHO MOVES FIRST!  HUMAN(O) = O  ZELKOR(X) = X  ";
constexpr const char* kFirstMoverPromptHumanOVsHumanX =
    " ENTER WHO MOVES FIRST!  HUMAN(O) = O  HUMAN(X) = X  ";

void ask_text(const char* prompt, Text& answer) {
  statement::print_prompt(prompt);
  statement::input_values(answer);
}

bool is_yes_or_no(const Text& answer) {
  return answer == "y" || answer == "n" || answer == "Y" || answer == "N";
}

// The empty board on a cleared screen, then the first turn.
Block start_with(Mark first) {
  state.mover_mark = "";
  checkpoint();
  update_board();
  checkpoint();
  return first_turn(first);
}

void help_screen() {
  blank_lines(1);
  statement::print_line({at_column(12), kMenuTitle});
  blank_lines(2);
  for (const char* line : kHelpLines) {
    statement::print_line({line});
  }
  blank_lines(2);
  statement::print_line({at_column(12), kMenuLine1});
  blank_lines(1);
  statement::print_line({at_column(12), kMenuLine2});
  blank_lines(1);
}

// HUMAN(O) against ZELKOR(X) or HUMAN(X): asked until the answer is O or X (a lower-case letter
// counts).
Block first_mover_question(const char* prompt) {
  for (;;) {
    statement::clear_screen();
    blank_lines(2);
    ask_text(prompt, state.first_mover_answer);
    if (state.first_mover_answer == "o") state.first_mover_answer = "O";
    checkpoint();
    if (state.first_mover_answer == "x") state.first_mover_answer = "X";
    checkpoint();
    if (state.first_mover_answer == "O") return start_with(Mark::o);
    checkpoint();
    if (state.first_mover_answer == "X") return start_with(Mark::x);
    checkpoint();
  }
}

// ZELKOR(X) against ZELKOR(O) or RANDOM(O): drawn until the pick is 3 (X first) or 6 (O first),
// seeded before each draw.
Block first_mover_draw() {
  for (;;) {
    statement::clear_screen();
    console::seed_random(console::read_timer());
    checkpoint();
    state.random_pick = console::random_pick_of(console::next_random(), 8);
    checkpoint();
    if (state.random_pick == 3) return start_with(Mark::x);
    checkpoint();
    if (state.random_pick == 6) return start_with(Mark::o);
    checkpoint();
  }
}

// A learning question of ZELKOR(X) against ZELKOR(O) or RANDOM(O): first asked below the menu,
// again on a cleared screen.
Block learning_question(const char* prompt, Text& answer) {
  for (;;) {
    blank_lines(1);
    ask_text(prompt, answer);
    if (is_yes_or_no(answer)) return first_mover_draw();
    statement::clear_screen();
  }
}

}  // namespace

Block new_game() {
  statement::clear_screen();
  reset_game();
  checkpoint();
  if (find_game_type(state.game_type)) {
    update_board();
    checkpoint();
    return first_turn(mark_of(state.next_first_mark));
  }
  return Block::options_menu;
}

Block options_menu() {
  statement::clear_screen();
  help_screen();
  statement::print_prompt(kGameTypePrompt);
  statement::input_values(state.game_type);
  switch (state.game_type) {
    case kHumanOVsZelkorX:
      return first_mover_question(kFirstMoverPromptHumanOVsZelkorX);
    case kZelkorOVsZelkorX:
      return learning_question(kLearningPlusPrompt, state.learning_plus_answer);
    case kRandomOVsZelkorX:
      return learning_question(kRandomLearningPrompt, state.random_learning_answer);
    case kHumanOVsHumanX:
      return first_mover_question(kFirstMoverPromptHumanOVsHumanX);
    default:
      return Block::options_menu;  // the whole help screen again
  }
}

}  // namespace zelkor
