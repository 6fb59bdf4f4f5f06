#pragma once

// The board update: the only way a move reaches the board. Every turn calls it with
// mover_mark and chosen_square set; the game start and a refused entry call it with an empty
// mover_mark only to show the board again. It clears the screen, places the mark on the chosen
// square when that square is empty, draws the board and, for a move, counts and records it in
// the game texts, tests the eight lines, notes a full board and raises the just-moved flag of
// the role that moved.

namespace zelkor {

void update_board();

}  // namespace zelkor
