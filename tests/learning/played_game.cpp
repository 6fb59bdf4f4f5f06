/*
 * Builds the game string two bytes per move: the square letter, then the mover's mark, with marks
 * alternating from first_mark. The swapped copy exchanges the marks. For example, "EA" with 'X'
 * gives "EXAO" plus fourteen '#'.
 */
#include "learning/played_game.h"

#include <string>

#include "state/program_state.h"

namespace zelkor::testing {

void play_game(std::string_view squares, char first_mark) {
  reset_game();
  std::string game = kEmptyGame;
  std::string swapped = kEmptyGame;
  char mark = first_mark;
  for (std::size_t k = 1; k <= squares.size(); ++k) {
    const char other = mark == 'X' ? 'O' : 'X';
    const std::size_t cell = 2 * (k - 1);
    game[cell] = swapped[cell] = squares[k - 1];
    game[cell + 1] = mark;
    swapped[cell + 1] = other;
    state.square_of_move[k - 1] = std::string(1, squares[k - 1]);
    // Snapshots are kept after moves 1 to 8 only. After a ninth move the position is held only in
    // game_so_far and swapped_game_so_far.
    if (k <= 8) {
      state.game_after_move[k] = game;
      state.swapped_game_after_move[k] = swapped;
    }
    mark = other;
  }
  state.move_count = static_cast<Int64>(squares.size());
  state.game_so_far = game;
  state.swapped_game_so_far = swapped;
}

}  // namespace zelkor::testing
