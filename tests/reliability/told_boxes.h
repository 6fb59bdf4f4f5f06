#pragma once

// The error boxes that the self-play driver in its pace mode tells on its standard error, one
// at a time as they are shown:
//   zelkor_selfplay: error box "Unhandled Error #<number>": <text>

#include <algorithm>
#include <cstddef>
#include <string>

namespace zelkor::reliability {

inline std::string box_caption(int number) {
  return "error box \"Unhandled Error #" + std::to_string(number) + "\"";
}

// How many boxes of that number the told text holds.
inline std::size_t boxes_told(const std::string& told, int number) {
  const std::string caption = box_caption(number);
  std::size_t count = 0;
  for (auto at = told.find(caption); at != std::string::npos; at = told.find(caption, at + 1)) {
    ++count;
  }
  return count;
}

// The first box of that number and what follows it, for a failure message.
inline std::string first_box_told(const std::string& told, int number) {
  return told.substr(std::min(told.find(box_caption(number)), told.size()), 200);
}

}  // namespace zelkor::reliability
