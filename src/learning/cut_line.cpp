#include "learning/cut_line.h"

#include <cstddef>

#include "console/files/files.h"
#include "learning/record_line.h"

namespace zelkor::learning {

namespace {

using detail::kGameLength;
using detail::kMaxNumberDigits;

// A cut record line is seen whole.
static_assert(console::kUnendedLineBytesSeen > detail::kLongestLine);

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The bytes that `tail` still needs after the digits of its score, or after the comma that
// ends them; empty when the tail is not such a start.
std::string completion_after_score(std::string_view rest) {
  std::size_t digits = 0;
  while (digits < rest.size() && is_digit(rest[digits])) ++digits;
  if (digits == rest.size()) return digits <= kMaxNumberDigits ? ",0\r\n" : "";
  if (digits == 0 || digits > kMaxNumberDigits || rest[digits] != ',') return "";
  rest.remove_prefix(digits + 1);
  std::size_t count_digits = 0;
  while (count_digits < rest.size() && is_digit(rest[count_digits])) ++count_digits;
  if (count_digits > kMaxNumberDigits) return "";
  if (count_digits == rest.size()) return count_digits == 0 ? "0\r\n" : "\r\n";
  if (count_digits == 0 || rest.substr(count_digits) != "\r") return "";
  return "\n";
}

}  // namespace

std::string completion_of_cut_line(std::string_view tail) {
  // '"' game '"' ',' '"' square '"' ',' score ',' count CR LF
  if (tail.empty() || tail[0] != '"') return "";
  std::size_t at = 1;
  while (at < tail.size() && at <= kGameLength && tail[at] != '"') ++at;
  // Cut inside the game; a cut after its 18 bytes is the first case below.
  if (at == tail.size() && at < 1 + kGameLength) return "\",\"\",0,0\r\n";
  if (at != 1 + kGameLength) return "";
  // The bytes between the game and the score ('?' for the square), and what ends a tail cut
  // before each of them.
  static constexpr std::string_view kBetween = "\",\"?\",";
  static constexpr std::string_view kBefore[] = {"\",\"\",0,0\r\n", ",\"\",0,0\r\n", "\"\",0,0\r\n",
                                                 "\",0,0\r\n",      "\",0,0\r\n",    ",0,0\r\n"};
  for (std::size_t i = 0; i < kBetween.size(); ++i, ++at) {
    if (at == tail.size()) return std::string(kBefore[i]);
    const bool fits = kBetween[i] == '?' ? tail[at] != '"' : tail[at] == kBetween[i];
    if (!fits) return "";
  }
  if (at == tail.size()) return "0,0\r\n";
  return completion_after_score(tail.substr(at));
}

}  // namespace zelkor::learning
