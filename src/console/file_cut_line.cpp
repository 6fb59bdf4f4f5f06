#include "console/file_cut_line.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "console/file_record_line.h"
#include "console/interrupted_call.h"

namespace zelkor::console::detail {

namespace {

// More than the longest record line, so that a cut one is seen whole.
constexpr std::size_t kTailBytes = 96;
static_assert(kTailBytes > kLongestLine);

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

std::string completion_at_end_of_file(int fd, off_t size) {
  if (size <= 0) return "";
  const int reader = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
  if (reader < 0) return "";
  const off_t from =
      size > static_cast<off_t>(kTailBytes) ? size - static_cast<off_t>(kTailBytes) : 0;
  char bytes[kTailBytes];
  const ssize_t got = retry_interrupted([&] { return ::pread(reader, bytes, sizeof bytes, from); });
  ::close(reader);
  if (got <= 0) return "";
  const std::string_view end(bytes, static_cast<std::size_t>(got));
  const char last = end.back();
  if (last == '\n') return "";
  // A lone CR ends a line too; only a writers' line cut after it gets its LF.
  const std::size_t line_end = end.find_last_of(last == '\r' ? "\n" : "\r\n");
  // The whole of a last line of more bytes than any record line is not seen, nor needed.
  const bool whole_tail = line_end != std::string_view::npos || from == 0;
  std::string ending;
  if (whole_tail) {
    ending =
        completion_of_cut_line(line_end == std::string_view::npos ? end : end.substr(line_end + 1));
  }
  if (ending.empty() && last != '\r') ending = "\r\n";
  return ending;
}

}  // namespace zelkor::console::detail
