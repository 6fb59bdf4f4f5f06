#pragma once

// The flow's reading of the table of game types: which turn begins a game, which just-moved
// flag a move raises and which turn follows a move.

#include <optional>

#include "game/flow.h"
#include "state/game_types.h"

namespace zelkor {

// The turn of the player of `first` in the game type in play (state.game_type); the menu
// again for a type it does not offer.
Block first_turn(Mark first);

// The just-moved flag of `role` playing `mark`; nullptr for a player no game type has.
Int16* just_moved_flag(PlayerRole role, Mark mark);

// The flag of whoever played a move of mark text `mark` ("X" or "O") in the game type in
// play; nullptr for another mark text or game type.
Int16* just_moved_flag(const Text& mark);

// The turn after a move of `role` playing `mark`: the other mark's turn once the move raised
// the flag. One test for each game type in which `role` plays `mark`, in table order, with a
// checkpoint between two tests, as the flow has always run them; nullopt when none holds.
std::optional<Block> hand_over(PlayerRole role, Mark mark);

}  // namespace zelkor
