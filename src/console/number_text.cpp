#include "console/number_text.h"

#include <charconv>

namespace zelkor::console {

namespace {

// The digits, after a blank when `blank` and the number is not negative.
std::string decimal(std::int64_t value, bool blank) {
  char buffer[24];
  buffer[0] = ' ';
  char* first = blank && value >= 0 ? buffer + 1 : buffer;
  auto [end, ec] = std::to_chars(first, buffer + sizeof buffer, value);
  (void)ec;  // 20 characters hold every 64-bit value
  return std::string(buffer, end);
}

}  // namespace

std::string int64_to_text(std::int64_t value) {
  return decimal(value, true);
}

std::string int64_to_file_text(std::int64_t value) {
  return decimal(value, false);
}

}  // namespace zelkor::console
