#pragma once

// Steps that several turn blocks share: the end-of-game test every turn begins with, the
// status line of a computer player, and the clock-seeded draw of a square.

#include <string_view>

namespace zelkor {

// x_won, o_won, then board_full: true when one of them is 1 and the game is over.
bool game_has_ended();

// The status line under the board: `text`, the number of the game in play (games_played + 1)
// as a number item, then ")".
void print_status_line(std::string_view text);

// Seeds the generator from the clock and draws random_pick = 1..10.
void draw_random_pick();

// When random_pick names an empty square (1..9 for A..I), chosen_square becomes its letter;
// otherwise chosen_square stays as it is.
void take_picked_square();

}  // namespace zelkor
