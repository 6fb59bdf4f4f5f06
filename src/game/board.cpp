// The board update: the drawing of the board, the record of a move and the test of the lines.

#include "game/board.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "console/lifetime.h"
#include "console/screen.h"
#include "game/blank_lines.h"
#include "game/players.h"
#include "game/statements.h"
#include "state/program_state.h"

namespace zelkor {

using console::at_column;
using console::checkpoint;

namespace {

// The squares of each line, in the order of the line texts: ABC, DEF, GHI, ADG, BEH, CFI,
// AEI, CEG.
constexpr std::array<std::array<int, 3>, 8> kLineSquares = {{
    {0, 1, 2},
    {3, 4, 5},
    {6, 7, 8},
    {0, 3, 6},
    {1, 4, 7},
    {2, 5, 8},
    {0, 4, 8},
    {2, 4, 6},
}};

constexpr std::array<const char*, kSquares> kLabels = {
    "(A)= ", "(B)= ", "(C)= ", "(D)= ", "(E)= ", "(F)= ", "(G)= ", "(H)= ", "(I)= "};

// One board row: three labels at columns 20, 40 and 60, each followed by its square's mark.
void board_row(int first) {
  const auto mark = [](int s) { return std::string_view(state.square[s]); };
  statement::print_line({at_column(20), kLabels[first], mark(first), at_column(40),
                         kLabels[first + 1], mark(first + 1), at_column(60), kLabels[first + 2],
                         mark(first + 2)});
}

// Rows 5, 11 and 17; the cursor ends at column 1 of row 22.
void draw_board() {
  blank_lines(4);
  board_row(0);
  blank_lines(5);
  board_row(3);
  blank_lines(5);
  board_row(6);
  blank_lines(4);
}

const char* other_mark(const Text& mark) {
  return mark == "O" ? "X" : mark == "X" ? "O" : "";
}

Text joined(const std::array<Text, kMoves>& entries) {
  Text all;
  for (const Text& entry : entries) all += entry;
  return all;
}

void record_move() {
  state.move_count = state.move_count + 1;
  checkpoint();
  const Int64 k = state.move_count;
  // Moves past the ninth cannot come (every turn tests for the end first); they would have no
  // cell to go in.
  const std::size_t cell = static_cast<std::size_t>(k - 1);
  if (k == 1) state.next_first_mark = other_mark(state.mover_mark);
  checkpoint();
  state.opponent_mark = other_mark(state.mover_mark);
  checkpoint();
  if (k >= 1 && k <= kMoves) {
    state.move_entry[cell] = state.chosen_square + state.mover_mark;
    checkpoint();
    state.swapped_move_entry[cell] = state.chosen_square + state.opponent_mark;
    checkpoint();
    state.square_of_move[cell] = state.chosen_square;
    checkpoint();
  }
  state.game_so_far = joined(state.move_entry);
  checkpoint();
  state.swapped_game_so_far = joined(state.swapped_move_entry);
  checkpoint();
  if (k >= 1 && k <= 8) {
    state.game_after_move[cell + 1] = state.game_so_far;
    checkpoint();
    state.swapped_game_after_move[cell + 1] = state.swapped_game_so_far;
    checkpoint();
  }
}

void test_lines() {
  for (std::size_t n = 0; n < kLineSquares.size(); ++n) {
    const auto& [a, b, c] = kLineSquares[n];
    state.line[n] = state.square[a] + state.square[b] + state.square[c];
    checkpoint();
  }
  // Every test runs: a flag is only ever raised here.
  for (const Text& line : state.line) {
    if (line == "OOO") state.o_won = 1;
    checkpoint();
  }
  for (const Text& line : state.line) {
    if (line == "XXX") state.x_won = 1;
    checkpoint();
  }
}

}  // namespace

void update_board() {
  statement::clear_screen();
  for (int s = 0; s < kSquares; ++s) {
    if (state.chosen_square == kSquareLetters[s] && state.square[s].empty()) {
      state.square[s] = state.mover_mark;
    }
    checkpoint();
  }
  draw_board();
  if (state.mover_mark.empty()) return;
  record_move();
  test_lines();
  if (state.move_count > 8) state.board_full = 1;
  checkpoint();
  if (Int16* flag = just_moved_flag(state.mover_mark)) *flag = 1;
  checkpoint();
}

}  // namespace zelkor
