// Blocks still to be built: each ends the run at once.
#include "console/lifetime.h"
#include "game/flow.h"

namespace zelkor {

Block new_game() { console::end_program(); }
Block options_menu() { console::end_program(); }
Block human_x_turn() { console::end_program(); }
Block human_o_turn() { console::end_program(); }
Block random_o_turn() { console::end_program(); }
Block zelkor_x_turn() { console::end_program(); }
Block zelkor_o_turn() { console::end_program(); }
Block game_over() { console::end_program(); }
Block series_end() { console::end_program(); }

}  // namespace zelkor
