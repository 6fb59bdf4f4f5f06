#pragma once

// The main flow of the program: a loop over named blocks. Each block runs its steps on the
// program state and names the block that follows; none takes arguments or returns a value
// beyond that name.

namespace zelkor {

enum class Block {
  start_up,  // window, screen, title, credits and the two series questions
  new_game,
  options_menu,
  human_x_turn,
  human_o_turn,
  random_o_turn,
  zelkor_x_turn,
  zelkor_o_turn,
  game_over,
  series_end,
};

Block start_up();
Block new_game();
Block options_menu();
Block human_x_turn();
Block human_o_turn();
Block random_o_turn();
Block zelkor_x_turn();
Block zelkor_o_turn();
Block game_over();
Block series_end();

// Runs the program from its first statement; it ends only through the platform (the final
// answer, a stop request).
[[noreturn]] void run_program();

}  // namespace zelkor
