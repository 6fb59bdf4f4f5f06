// The help screen and menu, the option questions and the first mover, on the headless page.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "console/random.h"
#include "flow_keys.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "support/help_screen.h"

namespace zelkor {
namespace {

using testing::answers;
using testing::kHelpRows;
using testing::series_start;

// Checks the full help page: the centred title on row 2, fifteen help rows from kHelpRows on rows
// 5 to 19, and the two menu rows on 22 and 24, with blank rows between them.
void expect_help_screen(const testing::HeadlessConsole& run) {
  const console::TextPage page = run.page();
  EXPECT_EQ(page.row_text(1), "");
  EXPECT_EQ(page.row_text(2), std::string(11 + 19, ' ') + "{ TRELLQUANDIMORVEK }");
  EXPECT_EQ(page.row_text(3), "");
  EXPECT_EQ(page.row_text(4), "");
  for (int i = 0; i < 15; ++i)
    EXPECT_EQ(page.row_text(5 + i), kHelpRows[static_cast<std::size_t>(i)]) << "row " << 5 + i;
  EXPECT_EQ(page.row_text(20), "");
  EXPECT_EQ(page.row_text(21), "");
  EXPECT_EQ(page.row_text(22),
            std::string(11, ' ') + " HUMAN(O) V ZELKOR(X) = 1    :   ZELKOR(O) V ZELKOR(X) = 2");
  EXPECT_EQ(page.row_text(23), "");
  EXPECT_EQ(page.row_text(24),
            std::string(11, ' ') + " RANDOM(O) V ZELKOR(X) = 3   :   HUMAN(O) V HUMAN(X) = 4");
  EXPECT_EQ(page.row_text(25), "");
}

// The prompt is 30 blanks plus 24 characters, so it fills columns 1 to 54.
const std::string kGameTypeRow = std::string(30, ' ') + "ENTER THE GAME TYPE... ?";

TEST(HelpScreen, RowsAndTheGameTypeEntryFromColumn56) {
  testing::HeadlessConsole run;
  // "4" is typed with no Enter, so the run stops while the entry is still open and the echo can be
  // checked.
  run.type(series_start("1") + "4");
  run.run();
  expect_help_screen(run);
  // Column 55 is the blank after "?", so the '4' lands in column 56 and the cursor waits in column
  // 57.
  EXPECT_EQ(run.row(26), kGameTypeRow + " 4");
  EXPECT_EQ(run.page().cursor_row(), 26);
  EXPECT_EQ(run.page().cursor_column(), 57);
  EXPECT_EQ(run.page().cell(26, 56), '4');
}

TEST(HelpScreen, UnacceptedGameTypesShowTheWholeScreenAgain) {
  // Out-of-range numbers, a negative, an empty entry and the largest 16-bit value are all refused
  // the same way.
  for (const char* entry : {"0", "5", "-1", "", "32767"}) {
    testing::HeadlessConsole run;
    run.type(series_start("1") + answers({entry}));
    run.run();
    SCOPED_TRACE(entry);
    expect_help_screen(run);
    // The script runs out right after the refused entry, so the new prompt on row 26 shows no echo
    // and row 27 is blank.
    EXPECT_EQ(run.row(26), kGameTypeRow);
    EXPECT_EQ(run.row(27), "");
  }
}

TEST(LearningQuestions, AskedBelowTheMenuThenOnACleanScreen) {
  testing::HeadlessConsole run;
  run.type(series_start("1") + answers({"2"}));
  run.run();
  EXPECT_EQ(run.row(27), "");
  // For type 2 the learning-plus question sits on row 28, under the menu, after a blank row 27.
  EXPECT_EQ(run.row(28), " FOR THE ZELKOR(O) V ZELKOR(X) GAMES (LEARNING +) (Y) = YES  (N) = NO ?");

  testing::HeadlessConsole again;
  again.type(series_start("1") + answers({"3", "yes"}));
  again.run();
  // For type 3, once "yes" is typed, the random-learning question stands on row 2 with blank rows
  // around it.
  EXPECT_EQ(again.row(1), "");
  EXPECT_EQ(again.row(2),
            " DO YOU WANT TO USE LEARNING FOR THE RANDOM GAMES ? (Y) = YES  (N) = NO ?");
  EXPECT_EQ(again.row(3), "");
}

TEST(LearningQuestions, KeepTheAcceptedAnswerAsTyped) {
  struct Case {
    const char* type;
    const char* typed;
    Text ProgramState::*answer;
    // kept is empty when the answer is refused and the question comes back.
    const char* kept;
  } cases[] = {
      {"2", "y", &ProgramState::learning_plus_answer, "y"},
      {"2", "Y", &ProgramState::learning_plus_answer, "Y"},
      {"2", " Y", &ProgramState::learning_plus_answer, ""},  // asked again
      {"3", "N", &ProgramState::random_learning_answer, "N"},
      {"3", "n ", &ProgramState::random_learning_answer, ""},
  };
  for (const Case& c : cases) {
    testing::HeadlessConsole run;
    run.type(series_start("1") + answers({c.type, c.typed}));
    run.run();
    SCOPED_TRACE(c.typed);
    // An accepted answer lets the one-game series play through, so games_played reaching 1 proves
    // that the flow went on.
    if (*c.kept) {
      EXPECT_EQ(state.*c.answer, c.kept);
      EXPECT_EQ(state.games_played, 1) << run.screen();
    } else {
      EXPECT_EQ(run.row(1), "");
      EXPECT_NE(run.row(2).find("(Y) = YES  (N) = NO ?"), std::string::npos) << run.screen();
    }
  }
}

TEST(FirstMover, QuestionFoldsOnlyOAndX) {
  struct Case {
    const char* type;
    const char* answer;
    // This is the two-character first move entry, or empty when no move has been made yet.
    const char* prompt;  // on row 22 under the board; "" when the question is asked again
    const char* first_move;
  } cases[] = {
      {"1", "o", " HUMAN(O) MOVE!", ""},
      {"1", "x", " HUMAN(O) MOVE!", "AX"},
      {"4", "X", " HUMAN(X) MOVE!", ""},
      {"4", "O", " HUMAN(O) MOVE!", ""},
      {"1", "0", "", ""},
      {"1", "OX", "", ""},
      {"4", "o ", "", ""},
  };
  for (const Case& c : cases) {
    testing::HeadlessConsole run;
    run.type(series_start("1") + answers({c.type, c.answer}));
    run.run();
    SCOPED_TRACE(std::string(c.type) + " " + c.answer);
    if (*c.prompt) {
      EXPECT_EQ(run.row(22).rfind(c.prompt, 0), 0u) << run.screen();
      // "##" in the first entry means that the human is still to move. In type 1 with "x",
      // ZELKOR(X) has already taken A.
      EXPECT_EQ(state.move_entry[0], *c.first_move ? c.first_move : "##");
    } else {
      EXPECT_EQ(run.row(1), "");
      EXPECT_EQ(run.row(2), "");
      // A refused answer clears the page and asks again on row 3. Only a lone O or X, in either
      // case, is accepted.
      EXPECT_EQ(run.row(3).rfind(" ENTER WHO MOVES FIRST!  HUMAN(O) = O  ", 0), 0u);
      EXPECT_EQ(run.row(4), "");
    }
  }
  testing::HeadlessConsole run;
  run.type(series_start("1") + answers({"1"}));
  run.run();
  EXPECT_EQ(run.row(3), " ENTER WHO MOVES FIRST!  HUMAN(O) = O  ZELKOR(X) = X  ?");
}

// The draw as the rules give it: seeded from the clock before every draw, 3 means X and 6
// means O, anything else draws again.
struct DrawOutcome {
  bool x_first;
  int draws;
};
// Replays the draw from the initial generator state and counts the passes. It saves and then
// restores random_state, so the model leaves the generator as the run will find it.
DrawOutcome model_first_mover_draw(float timer) {
  std::uint32_t saved = console::random_state;
  console::random_state = console::kInitialRandomState;
  DrawOutcome out{false, 0};
  for (;;) {
    console::seed_random(timer);
    ++out.draws;
    // A pick from 8 is made on each pass. Only 3 or 6 end the loop, which sets x_first for 3.
    const std::int16_t pick = console::random_pick_of(console::next_random(), 8);
    if (pick == 3 || pick == 6) {
      out.x_first = pick == 3;
      break;
    }
  }
  console::random_state = saved;
  return out;
}

TEST(FirstMover, DrawRepeatsUntilThreeOrSix) {
  // Clock readings whose first draw is neither 3 nor 6, for both outcomes.
  bool seen_x = false;
  bool seen_o = false;
  // Later seconds are tried until each outcome has been seen with a draw repeated at least once,
  // up to 2000 seconds.
  for (int second = 0; second < 2000 && !(seen_x && seen_o); ++second) {
    // A little before a tick, so the short wait of the start-up stays within its rounding.
    const double tick = std::rint((36000.0 + second) * 18.2);
    const double start = tick / 18.2 - 0.025;
    const float timer = static_cast<float>(tick / 18.2);
    const DrawOutcome expected = model_first_mover_draw(timer);
    // Cases whose first draw already gave 3 or 6 are skipped, as are outcomes that have already
    // been checked, so at most two games run.
    if (expected.draws < 2 || (expected.x_first ? seen_x : seen_o)) continue;
    (expected.x_first ? seen_x : seen_o) = true;

    testing::HeadlessConsole run;
    run.backend.manual_clock.start_seconds = start;
    // With type 3 and no learning, the game needs no further keys.
    run.type(series_start("1") + answers({"3", "n"}));
    run.run();
    SCOPED_TRACE(start);
    // The game plays itself out; its first move tells who began.
    EXPECT_EQ(state.move_entry[0].substr(1), expected.x_first ? "X" : "O");
  }
  EXPECT_TRUE(seen_x && seen_o);
}

}  // namespace
}  // namespace zelkor
