#pragma once

// What the writers leave in a learning file, checked byte for byte: every line a whole record
// in their exact form, and the file nothing but such lines.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelkor::testing {

// True for one record line exactly as the writers write it, CR LF included:
//   "<game>","<square>",<score>,1 CR LF
// where the game is nine cells in move order (a square letter A..I not taken before and the
// mark X or O, then "##" for every move not made), the square a letter A..I and the score
// 1..17 without leading zeros.
bool is_written_line(std::string_view line);

struct LinesCheck {
  std::size_t lines = 0;  // whole lines in the writers' form
  // Empty when the content is nothing but such lines; else what is wrong and where.
  std::string fault;
  // Where the last line starts when the fault is that it has no line end, else npos.
  std::size_t cut_at = std::string_view::npos;
};

// Checks content[from..]: `from` must be the start of a line (the part before it is known to
// be good).
LinesCheck check_written_lines(std::string_view content, std::size_t from = 0);

// Whole written lines (scores of one and two digits) that take up exactly `bytes` bytes
// (any length from 899 bytes up).
std::string whole_written_lines(std::size_t bytes);

}  // namespace zelkor::testing
