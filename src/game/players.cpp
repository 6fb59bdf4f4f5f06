// The table of game types read for turns and just-moved flags.

#include "game/players.h"

#include "console/lifetime.h"

namespace zelkor {

namespace {

// Maps a role and mark to its turn block; the random role gives random_o_turn for either mark.
Block turn_of(PlayerRole role, Mark mark) {
  const bool x = mark == Mark::x;
  switch (role) {
    case PlayerRole::human:
      return x ? Block::human_x_turn : Block::human_o_turn;
    case PlayerRole::zelkor:
      return x ? Block::zelkor_x_turn : Block::zelkor_o_turn;
    case PlayerRole::random:
      break;
  }
  return Block::random_o_turn;  // RANDOM plays O only
}

}  // namespace

Block first_turn(Mark first) {
  const GameTypeRoles* type = find_game_type(state.game_type);
  if (!type) return Block::options_menu;
  return turn_of(player_of(*type, first), first);
}

// Each role and mark has its own flag in state; the random role playing X has none, so the caller
// gets nullptr.
Int16* just_moved_flag(PlayerRole role, Mark mark) {
  const bool x = mark == Mark::x;
  switch (role) {
    case PlayerRole::human:
      return x ? &state.human_x_moved : &state.human_o_moved;
    case PlayerRole::zelkor:
      return x ? &state.zelkor_x_moved : &state.zelkor_o_moved;
    case PlayerRole::random:
      return x ? nullptr : &state.random_o_moved;
  }
  return nullptr;
}

Int16* just_moved_flag(const Text& mark) {
  const GameTypeRoles* type = find_game_type(state.game_type);
  // The mark text is checked first, so mark_of only ever sees "X" or "O" here.
  if (!type || (mark != "X" && mark != "O")) return nullptr;
  const Mark moved = mark_of(mark);
  return just_moved_flag(player_of(*type, moved), moved);
}

std::optional<Block> hand_over(PlayerRole role, Mark mark) {
  const Int16& moved = *just_moved_flag(role, mark);
  bool first_test = true;
  for (const GameTypeRoles& type : kGameTypes) {
    if (player_of(type, mark) != role) continue;
    // Checkpoints fall only between tests: with two game types where `role` plays `mark`, the
    // first test runs straight away and one checkpoint comes before the second.
    if (!first_test) console::checkpoint();
    first_test = false;
    // A type matches only when it is the one in play and the mover's flag is 1; the turn then
    // passes to whoever plays the other mark in that type.
    if (state.game_type == type.game_type && moved == 1) {
      return turn_of(player_of(type, other_mark(mark)), other_mark(mark));
    }
  }
  return std::nullopt;
}

}  // namespace zelkor
