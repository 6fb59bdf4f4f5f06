// Human turns in whole headless games: move entry, refusals, the hand-over and the end test.

#include <gtest/gtest.h>

#include <string>

#include "flow_keys.h"
#include "state/program_state.h"
#include "support/headless_console.h"

namespace zelkor {
namespace {

using testing::answers;
using testing::series_start;

const std::string kXPrompt = " HUMAN(X) MOVE! ENTER THE LETTER (A - I) FOR YOUR MOVE!  ?";
const std::string kOPrompt = " HUMAN(O) MOVE! ENTER THE LETTER (A - I) FOR YOUR MOVE!  ?";

TEST(HumanTurns, TypeFourGameMoveByMove) {
  testing::HeadlessConsole run;
  // X first; lower and upper case both name a square.
  run.type(series_start("1") + answers({"4", "x", "a", "D", "b", "e"}));
  run.run();
  EXPECT_EQ(state.move_count, 4);
  EXPECT_EQ(state.game_so_far, "AXDOBXEO##########");
  EXPECT_EQ(run.row(22), kXPrompt);
  EXPECT_EQ(run.page().cursor_column(), 60);

  testing::HeadlessConsole whole;
  whole.type(series_start("1") + answers({"4", "x", "a", "D", "b", "e", "c"}));
  whole.run();
  // X won with its fifth move: O's turn found it and the series ended.
  EXPECT_EQ(state.x_wins, 1);
  EXPECT_EQ(state.games_played, 1);
  EXPECT_EQ(whole.row(22),
            "(X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS!");
  EXPECT_EQ(whole.screen().find("HUMAN(O) MOVE!"), std::string::npos);
}

TEST(HumanTurns, RefusedEntriesRedrawAndAskAgain) {
  for (const char* entry : {"A ", " A", "aa", "AA", "j", "J", "1", "", "a"}) {
    testing::HeadlessConsole run;
    run.type(series_start("1") + answers({"4", "x", "a", entry}));
    run.run();
    SCOPED_TRACE(std::string("\"") + entry + "\"");
    EXPECT_EQ(state.move_count, 1);
    EXPECT_EQ(state.square[0], "X") << "a taken square keeps its mark";
    EXPECT_EQ(run.row(22), kOPrompt) << run.screen();
    EXPECT_EQ(run.row(23), "");
    EXPECT_EQ(run.row(5).find("(A)= X"), 19u);
  }
}

TEST(HumanTurns, QuotedLetterCountsAsThatLetter) {
  testing::HeadlessConsole run;
  run.type(series_start("1") + answers({"4", "o", "\"e\""}));
  run.run();
  EXPECT_EQ(state.game_so_far, "EO################");
}

TEST(HumanTurns, NinthMoveThatWinsIsAWinAndAFullBoardADraw) {
  // X: A C E H I, O: B F D G; the ninth move (X on I) completes A E I.
  testing::HeadlessConsole win;
  win.type(series_start("1") + answers({"4", "x", "a", "b", "c", "f", "e", "d", "h", "g", "i"}));
  win.run();
  EXPECT_EQ(state.board_full, 1);
  EXPECT_EQ(state.x_wins, 1);
  EXPECT_EQ(state.draws, 0);

  // X on A B F G I, O on C D E H: no line.
  testing::HeadlessConsole draw;
  draw.type(series_start("1") + answers({"4", "x", "a", "c", "b", "d", "f", "e", "g", "h", "i"}));
  draw.run();
  EXPECT_EQ(state.x_won, 0);
  EXPECT_EQ(state.o_won, 0);
  EXPECT_EQ(state.draws, 1);
  EXPECT_EQ(draw.row(22),
            "....ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW!....");
}

TEST(HumanTurns, LaterGamesAlternateTheFirstMover) {
  testing::HeadlessConsole run;
  // Game 1: O first, O wins on D E F; game 2 begins with X at once.
  run.type(series_start("2") + answers({"4", "o", "d", "a", "e", "b", "f"}));
  run.run();
  EXPECT_EQ(state.o_wins, 1);
  EXPECT_EQ(state.move_count, 0);
  EXPECT_EQ(run.row(22), kXPrompt);
  EXPECT_EQ(run.row(5).find("(A)="), 19u);
}

}  // namespace
}  // namespace zelkor
