#pragma once

// The game types of the options menu and who plays each mark in them: the one table the flow
// reads for the turn that begins a game, the flag a move raises and the turn that follows.

#include <array>
#include <string_view>

#include "state/program_state.h"

namespace zelkor {

inline constexpr Int16 kHumanOVsZelkorX = 1;
inline constexpr Int16 kZelkorOVsZelkorX = 2;
inline constexpr Int16 kRandomOVsZelkorX = 3;
inline constexpr Int16 kHumanOVsHumanX = 4;

enum class Mark { x, o };
enum class PlayerRole { human, zelkor, random };

struct GameTypeRoles {
  Int16 game_type;
  PlayerRole o;
  PlayerRole x;
};

inline constexpr std::array<GameTypeRoles, 4> kGameTypes = {{
    {kHumanOVsZelkorX, PlayerRole::human, PlayerRole::zelkor},
    {kZelkorOVsZelkorX, PlayerRole::zelkor, PlayerRole::zelkor},
    {kRandomOVsZelkorX, PlayerRole::random, PlayerRole::zelkor},
    {kHumanOVsHumanX, PlayerRole::human, PlayerRole::human},
}};

// nullptr for a number the menu does not offer.
constexpr const GameTypeRoles* find_game_type(Int16 game_type) {
  for (const GameTypeRoles& type : kGameTypes) {
    if (type.game_type == game_type) return &type;
  }
  return nullptr;
}

constexpr PlayerRole player_of(const GameTypeRoles& type, Mark mark) {
  return mark == Mark::x ? type.x : type.o;
}

// The mark as the game texts write it: "X" or "O".
constexpr const char* mark_text(Mark mark) {
  return mark == Mark::x ? "X" : "O";
}

// The mark a game text names: X for "X", O for any other (test for a third value first where
// one may come).
constexpr Mark mark_of(std::string_view text) {
  return text == "X" ? Mark::x : Mark::o;
}

constexpr Mark other_mark(Mark mark) {
  return mark == Mark::x ? Mark::o : Mark::x;
}

}  // namespace zelkor
