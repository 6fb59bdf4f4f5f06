// The block loop: each block names the next.

#include "game/flow.h"

namespace zelkor {

namespace {

// Runs one block and returns the one it names next; a value that no case lists falls through to
// start_up.
Block run_block(Block block) {
  switch (block) {
    case Block::start_up:
      return start_up();
    case Block::new_game:
      return new_game();
    case Block::options_menu:
      return options_menu();
    case Block::human_x_turn:
      return human_x_turn();
    case Block::human_o_turn:
      return human_o_turn();
    case Block::random_o_turn:
      return random_o_turn();
    case Block::zelkor_x_turn:
      return zelkor_x_turn();
    case Block::zelkor_o_turn:
      return zelkor_o_turn();
    case Block::game_over:
      return game_over();
    case Block::series_end:
      return series_end();
  }
  return Block::start_up;
}

}  // namespace

void run_program() {
  Block next = Block::start_up;
  // There is no exit test: each result, beginning with start_up, is run next, so only a block that
  // does not return ends the loop.
  for (;;) next = run_block(next);
}

}  // namespace zelkor
