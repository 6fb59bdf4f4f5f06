#pragma once

// Puts a game into the program state as the board update leaves it after its moves: the
// move count, the square of every move, the game so far and the snapshots after each move
// as played and with X and O exchanged.

#include <string_view>

namespace zelkor::testing {

// `squares` are the letters of the moves in order ("EACBG"); `first_mark` moves first.
void play_game(std::string_view squares, char first_mark);

}  // namespace zelkor::testing
