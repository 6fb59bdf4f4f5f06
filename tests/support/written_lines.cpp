/*
 * Checks learning-file records byte for byte against the writers' fixed layout, and walks content
 * line by line, reporting the first bad or unterminated line. Also builds whole records that fill
 * an exact byte count.
 */
#include "support/written_lines.h"

namespace zelkor::testing {

namespace {

bool is_game(std::string_view game) {
  if (game.size() != 18) return false;
  bool taken[9] = {};
  bool ended = false;
  // Each cell is two bytes. After the first "##", every later cell must be "##" too, so
  // "EXAOCXBO##########" passes with four moves.
  for (std::size_t cell = 0; cell < 9; ++cell) {
    const char square = game[2 * cell];
    const char mark = game[2 * cell + 1];
    if (square == '#' && mark == '#') {
      ended = true;
      continue;
    }
    if (ended || square < 'A' || square > 'I' || (mark != 'X' && mark != 'O')) return false;
    if (taken[square - 'A']) return false;
    taken[square - 'A'] = true;
  }
  return true;
}

bool is_score(std::string_view digits) {
  if (digits.size() == 1) return digits[0] >= '1' && digits[0] <= '9';
  return digits.size() == 2 && digits[0] == '1' && digits[1] >= '0' && digits[1] <= '7';
}

}  // namespace

bool is_written_line(std::string_view line) {
  // '"' game '"' ',' '"' square '"' ',' score ',' '1' CR LF
  if (line.size() != 30 && line.size() != 31) return false;
  // The fixed parts take 29 bytes, which leaves room for one or two score digits.
  const std::size_t score_digits = line.size() - 29;
  return line[0] == '"' && is_game(line.substr(1, 18)) && line.substr(19, 3) == "\",\"" &&
         line[22] >= 'A' && line[22] <= 'I' && line.substr(23, 2) == "\"," &&
         is_score(line.substr(25, score_digits)) && line.substr(25 + score_digits) == ",1\r\n";
}

LinesCheck check_written_lines(std::string_view content, std::size_t from) {
  LinesCheck check;
  std::size_t start = from;
  // Content that ends exactly at `from` yields zero lines and no fault.
  while (start < content.size()) {
    const std::size_t lf = content.find('\n', start);
    if (lf == std::string_view::npos) {
      check.fault = "a cut line at byte " + std::to_string(start) + ": \"" +
                    std::string(content.substr(start, 40)) + "\"";
      // cut_at is set only for this fault; a bad whole line leaves it at npos.
      check.cut_at = start;
      return check;
    }
    const std::string_view line = content.substr(start, lf + 1 - start);
    if (!is_written_line(line)) {
      check.fault = "line " + std::to_string(check.lines + 1) + " after byte " +
                    std::to_string(from) + " is not a written record: \"" +
                    std::string(line.substr(0, 60)) + "\"";
      return check;
    }
    ++check.lines;
    start = lf + 1;
  }
  return check;
}

std::string whole_written_lines(std::size_t bytes) {
  const std::string short_line = "\"EXAOCXBO##########\",\"G\",9,1\r\n";  // 30 bytes
  const std::string long_line = "\"EXAOCXBO##########\",\"G\",17,1\r\n";  // 31 bytes
  std::string lines;
  // Taking bytes % 30 long lines leaves a multiple of 30 for the short ones. For example, 899
  // gives 29 long lines of 31 bytes and no short ones, and 931 gives one long line and thirty
  // short ones.
  for (std::size_t i = 0; i < bytes % 30; ++i) lines += long_line;
  while (lines.size() < bytes) lines += short_line;
  return lines;
}

}  // namespace zelkor::testing
