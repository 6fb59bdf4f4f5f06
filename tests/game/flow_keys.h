#pragma once

// Key scripts for whole-flow tests: '\r' is Enter.

#include <string>

#include "console/text_page.h"
#include "state/program_state.h"

namespace zelkor::testing {

// Enter at the title, then the games and play-speed answers.
inline std::string series_start(const std::string& games, const std::string& speed = "1") {
  return "\r" + games + "\r" + speed + "\r";
}

// One entry and its Enter per answer.
inline std::string answers(std::initializer_list<const char*> entries) {
  std::string keys;
  for (const char* e : entries) keys += std::string(e) + "\r";
  return keys;
}

// Each game type with the answers that choose it and its options.
struct GameTypeCase {
  const char* name;
  std::string options;
};
inline const GameTypeCase kEveryGameType[] = {
    {"HUMAN(O) v ZELKOR(X)", answers({"1", "o"})},
    {"ZELKOR(O) v ZELKOR(X)", answers({"2", "y"})},
    {"RANDOM(O) v ZELKOR(X)", answers({"3", "Y"})},
    {"HUMAN(O) v HUMAN(X)", answers({"4", "x"})},
};

// A person who takes the first free square whenever asked for a move.
inline std::string first_free_square(const console::TextPage& page) {
  if (page.row_text(page.cursor_row()).find("MOVE! ENTER THE LETTER") == std::string::npos) {
    return "";
  }
  for (int s = 0; s < kSquares; ++s) {
    if (state.square[s].empty()) return std::string(kSquareLetters[s]) + "\r";
  }
  return "";
}

}  // namespace zelkor::testing
