/*
 * Drives the board update by hand and checks what it records and draws. Each test sets the mover's
 * mark and chosen square in the shared program state and calls update_board once per move, so
 * every move is a single call. It then reads back the squares, the move records, the 18-character
 * game strings with their snapshots, the row tallies and the win and full flags, plus the headless
 * page. SetUp clears the game and picks type 4 so that a mark alone decides which moved flag
 * rises. The parameterised suite covers the other types.
 */
#include "game/board.h"

#include <gtest/gtest.h>

#include <string>

#include "state/program_state.h"
#include "support/headless_console.h"

namespace zelkor {
namespace {

class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // reset_game runs before the type is set, so every test starts from an empty board whatever an
    // earlier test left in the shared state.
    reset_game();
    state.game_type = 4;
  }
  void move(const char* mark, const char* square) {
    state.mover_mark = mark;
    state.chosen_square = square;
    update_board();
  }
  // Moves given as pairs of square and mark, e.g. "EXAO".
  void moves(const std::string& cells) {
    // The bound i + 1 < size drops an odd trailing letter, so "EXA" plays only E by X.
    for (std::size_t i = 0; i + 1 < cells.size(); i += 2) {
      // The pair is square then mark, but move takes mark then square, hence the swapped
      // substrings.
      move(cells.substr(i + 1, 1).c_str(), cells.substr(i, 1).c_str());
    }
  }

  testing::HeadlessConsole run;
};

TEST_F(BoardTest, RecordsXOnEThenOOnA) {
  move("X", "E");
  EXPECT_EQ(state.square[4], "X");
  EXPECT_EQ(state.move_count, 1);
  EXPECT_EQ(state.next_first_mark, "O");
  EXPECT_EQ(state.opponent_mark, "O");
  EXPECT_EQ(state.move_entry[0], "EX");
  EXPECT_EQ(state.swapped_move_entry[0], "EO");
  EXPECT_EQ(state.square_of_move[0], "E");
  // The game string is always 18 characters: two per move, with '#' filling the moves not yet
  // made.
  EXPECT_EQ(state.game_so_far, "EX################");
  // game_after_move[n] holds the game string after move n, so after one move index 1 is filled and
  // index 2 stays empty.
  EXPECT_EQ(state.game_after_move[1], "EX################");
  EXPECT_EQ(state.swapped_game_so_far, "EO################");
  EXPECT_EQ(state.swapped_game_after_move[1], "EO################");
  EXPECT_EQ(state.game_after_move[2], "");

  move("O", "A");
  EXPECT_EQ(state.square[0], "O");
  EXPECT_EQ(state.move_count, 2);
  EXPECT_EQ(state.next_first_mark, "O") << "only the first move sets it";
  EXPECT_EQ(state.opponent_mark, "X");
  EXPECT_EQ(state.move_entry[1], "AO");
  EXPECT_EQ(state.swapped_move_entry[1], "AX");
  EXPECT_EQ(state.square_of_move[1], "A");
  EXPECT_EQ(state.game_so_far, "EXAO##############");
  EXPECT_EQ(state.game_after_move[2], "EXAO##############");
  EXPECT_EQ(state.swapped_game_so_far, "EOAX##############");
  EXPECT_EQ(state.swapped_game_after_move[2], "EOAX##############");
  EXPECT_EQ(state.game_after_move[1], "EX################") << "a snapshot never changes";
  EXPECT_EQ(state.game_after_move[0], kEmptyGame);
}

TEST_F(BoardTest, FirstMoveByOMakesXFirstNextGame) {
  moves("AOBXCO");
  EXPECT_EQ(state.next_first_mark, "X");
}

TEST_F(BoardTest, RedrawWithoutMarkOnlyDraws) {
  moves("EXAO");
  state.human_x_moved = 1;
  // An empty mark means a redraw: the chosen square and the raised flag must not change any state.
  state.mover_mark = "";
  state.chosen_square = "B";
  const ProgramState before = state;
  update_board();
  // The whole state is compared, so any field that update_board touches on a redraw would fail
  // here.
  EXPECT_TRUE(state == before);
  // The redraw still paints the board, with O on A from the second move and B left blank.
  EXPECT_EQ(run.row(5), std::string(19, ' ') + "(A)= O" + std::string(14, ' ') +
                            "(B)= " + std::string(15, ' ') + "(C)=");
}

TEST_F(BoardTest, TakenSquareKeepsItsMark) {
  move("X", "E");
  state.mover_mark = "O";
  state.chosen_square = "E";
  update_board();
  EXPECT_EQ(state.square[4], "X");
}

TEST_F(BoardTest, DrawsTheBoardOnRows5_11_17AndLeavesTheCursorOnRow22) {
  moves("AXEOIX");
  const console::TextPage page = run.page();
  const std::string gap20(19, ' ');
  // 19 blanks put "(A)" in column 20, and each cell takes 20 columns before the next label.
  EXPECT_EQ(page.row_text(5),
            gap20 + "(A)= X" + std::string(14, ' ') + "(B)= " + std::string(15, ' ') + "(C)=");
  EXPECT_EQ(page.row_text(11),
            gap20 + "(D)= " + std::string(15, ' ') + "(E)= O" + std::string(14, ' ') + "(F)=");
  EXPECT_EQ(page.row_text(17),
            gap20 + "(G)= " + std::string(15, ' ') + "(H)= " + std::string(15, ' ') + "(I)= X");
  for (int r = 1; r <= 30; ++r) {
    if (r != 5 && r != 11 && r != 17) {
      EXPECT_EQ(page.row_text(r), "") << "row " << r;
    }
  }
  // The cursor ends on row 22, column 1, which is where the flow's prompts are written.
  EXPECT_EQ(page.cursor_row(), 22);
  EXPECT_EQ(page.cursor_column(), 1);
}

TEST_F(BoardTest, LinesAndWinFlags) {
  moves("AOBO");
  // line[0] is the top row A B C, and it holds only the marks placed so far: "OO" after two moves.
  EXPECT_EQ(state.line[0], "OO");
  EXPECT_EQ(state.o_won, 0);
  // X holds A, C, G and I: E then completes both diagonals.
  reset_game();
  // X takes A, I, C and G, while O takes D, F and B, and no line is complete before E.
  moves("AXDOIXFOCXBOGX");
  EXPECT_EQ(state.x_won, 0);
  move("X", "E");  // completes AEI and CEG at once
  // line[6] and line[7] are the two diagonals, and both change in the same call.
  EXPECT_EQ(state.line[6], "XXX");
  EXPECT_EQ(state.line[7], "XXX");
  EXPECT_EQ(state.x_won, 1);
  EXPECT_EQ(state.o_won, 0);
}

TEST_F(BoardTest, NinthMoveFillsTheBoardAndMayWin) {
  // Nobody has a line after eight moves; X on I then completes AEI.
  moves("AXBOCXFOEXDOHXGO");
  EXPECT_EQ(state.board_full, 0);
  EXPECT_EQ(state.x_won, 0);
  EXPECT_EQ(state.o_won, 0);
  move("X", "I");
  EXPECT_EQ(state.move_count, 9);
  EXPECT_EQ(state.board_full, 1);
  EXPECT_EQ(state.x_won, 1);
  EXPECT_EQ(state.move_entry[8], "IX");
  EXPECT_EQ(state.swapped_move_entry[8], "IO");
  EXPECT_EQ(state.square_of_move[8], "I");
  EXPECT_EQ(state.game_so_far, "AXBOCXFOEXDOHXGOIX");
  EXPECT_EQ(state.swapped_game_so_far, "AOBXCOFXEODXHOGXIO");
  // After the ninth move the game string is full, but game_after_move[8] still holds the
  // eight-move snapshot with its "##" tail.
  EXPECT_EQ(state.game_after_move[8], "AXBOCXFOEXDOHXGO##") << "the last snapshot is move 8";
}

struct FlagCase {
  Int16 game_type;
  const char* mark;
  // This is a pointer to the one moved flag that this case expects to be 1.
  Int16 ProgramState::*flag;
};

// Names the case in test listings (the member pointer would print as raw bytes).
void PrintTo(const FlagCase& c, std::ostream* os) {
  *os << "type " << c.game_type << ", " << c.mark;
}

class JustMovedFlag : public BoardTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(JustMovedFlag, RaisesOnlyTheFlagOfTheRoleThatMoved) {
  const FlagCase c = GetParam();
  state.game_type = c.game_type;
  move(c.mark, "E");
  for (Int16 ProgramState::*flag :
       {&ProgramState::human_x_moved, &ProgramState::human_o_moved, &ProgramState::zelkor_x_moved,
        &ProgramState::zelkor_o_moved, &ProgramState::random_o_moved}) {
    // All five flags are checked, so a case also fails when a second flag rises.
    EXPECT_EQ(state.*flag, flag == c.flag ? 1 : 0);
  }
  // A later redraw leaves it raised.
  state.mover_mark = "";
  update_board();
  EXPECT_EQ(state.*c.flag, 1);
}

// Type 1 is HUMAN(O) v ZELKOR(X), 2 is ZELKOR against ZELKOR, 3 is RANDOM(O) v ZELKOR(X) and 4 is
// HUMAN against HUMAN. Each mark maps to the role that plays it.
INSTANTIATE_TEST_SUITE_P(ByGameType, JustMovedFlag,
                         ::testing::Values(FlagCase{1, "X", &ProgramState::zelkor_x_moved},
                                           FlagCase{1, "O", &ProgramState::human_o_moved},
                                           FlagCase{2, "X", &ProgramState::zelkor_x_moved},
                                           FlagCase{2, "O", &ProgramState::zelkor_o_moved},
                                           FlagCase{3, "X", &ProgramState::zelkor_x_moved},
                                           FlagCase{3, "O", &ProgramState::random_o_moved},
                                           FlagCase{4, "X", &ProgramState::human_x_moved},
                                           FlagCase{4, "O", &ProgramState::human_o_moved}));

}  // namespace
}  // namespace zelkor
