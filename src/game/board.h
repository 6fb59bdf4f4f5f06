#pragma once

// The board update, the only way a move reaches the board. With mover_mark and chosen_square
// set, it places the mark when the square is empty, redraws the board, records the move, tests
// the lines and raises the mover's just-moved flag. With an empty mover_mark (the game start, a
// refused entry) it only redraws.

namespace zelkor {

void update_board();

}  // namespace zelkor
