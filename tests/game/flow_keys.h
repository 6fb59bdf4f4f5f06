#pragma once

// Key scripts for whole-flow tests: '\r' is Enter.

#include <string>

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

}  // namespace zelkor::testing
