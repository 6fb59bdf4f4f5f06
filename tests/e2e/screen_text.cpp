/*
 * Turns a window's pixels back into text by matching each glyph-sized cell against the console
 * font. decode_screen builds a bit pattern for each cell, looks it up in a glyph-to-byte map built
 * once, then tries the inverted pattern for inverse video, and treats a cell with every bit set as
 * the cursor. row, shows and dump read the resulting lines, with rows counted from 1.
 */
#include "screen_text.h"

#include <algorithm>
#include <array>
#include <map>

#include "console/window/font.h"

namespace zelkor::e2e {

namespace {

using console::window::Glyph;
using console::window::kGlyphHeight;
using console::window::kGlyphWidth;

// Glyph pattern -> screen byte. The printable ASCII characters win over other bytes that
// happen to share their glyph.
const std::map<Glyph, std::uint8_t>& glyph_codes() {
  // emplace keeps the first entry for a pattern, so the ASCII pass wins and the full pass only
  // adds bytes with glyphs of their own.
  static const std::map<Glyph, std::uint8_t> codes = [] {
    std::map<Glyph, std::uint8_t> m;
    for (int c = 32; c < 127; ++c)
      m.emplace(console::window::glyph(static_cast<std::uint8_t>(c)), c);
    for (int c = 0; c < 256; ++c)
      m.emplace(console::window::glyph(static_cast<std::uint8_t>(c)), c);
    return m;
  }();
  return codes;
}

}  // namespace

std::string ScreenText::row(int r) const {
  // Rows outside the screen read as empty, so tests may compare rows past the end.
  if (r < 1 || r > static_cast<int>(lines.size())) return "";
  return lines[static_cast<std::size_t>(r - 1)];
}

std::string ScreenText::dump() const {
  std::string all = std::to_string(rows);
  all += " rows, cursor ";
  all += std::to_string(cursor_row);
  all += ",";
  all += std::to_string(cursor_column);
  all += ", ink ";
  all += std::to_string(ink);
  all += "\n";
  for (int r = 1; r <= rows; ++r) {
    // Numbers under 10 get a leading blank so the bars line up.
    if (r < 10) all += ' ';
    all += std::to_string(r);
    all += '|';
    all += row(r);
    all += '\n';
  }
  return all;
}

bool ScreenText::shows(const std::string& text) const {
  for (const auto& line : lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

ScreenText decode_screen(const std::uint32_t* pixels, int width, int height, int stride) {
  ScreenText screen;
  // Pixels left over past the last whole cell are ignored.
  screen.rows = height / kGlyphHeight;
  const int columns = width / kGlyphWidth;
  const Glyph all_ink = [] {
    Glyph g;
    g.fill(0xFF);
    return g;
  }();
  int all_ink_cells = 0;
  for (int row = 0; row < screen.rows; ++row) {
    std::string line(static_cast<std::size_t>(columns), ' ');
    std::string inverse(static_cast<std::size_t>(columns), ' ');
    bool any_inverse = false;
    for (int column = 0; column < columns; ++column) {
      Glyph cell{};
      for (int y = 0; y < kGlyphHeight; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < kGlyphWidth; ++x) {
          const std::uint32_t p =
              pixels[(row * kGlyphHeight + y) * stride + column * kGlyphWidth + x];
          // Any non-zero channel counts as ink; ink keeps the brightest channel seen anywhere.
          const int brightness =
              static_cast<int>(std::max({p >> 16 & 0xFFu, p >> 8 & 0xFFu, p & 0xFFu}));
          screen.ink = std::max(screen.ink, brightness);
          // Bit 7 is the leftmost pixel: x = 0 sets 0x80, x = 2 sets 0x20.
          if (brightness > 0) bits = static_cast<std::uint8_t>(bits | 0x80 >> x);
        }
        cell[static_cast<std::size_t>(y)] = bits;
      }
      const auto& codes = glyph_codes();
      // A cell matching no glyph, plain or inverted, reads as '?'.
      char c = '?';
      if (cell == all_ink) {
        ++all_ink_cells;
        screen.cursor_row = row + 1;
        screen.cursor_column = column + 1;
        c = ' ';
      } else if (auto found = codes.find(cell); found != codes.end()) {
        c = static_cast<char>(found->second);
      } else {
        Glyph flipped = cell;
        for (auto& b : flipped) b = static_cast<std::uint8_t>(~b);
        if (auto inv = codes.find(flipped); inv != codes.end()) {
          c = static_cast<char>(inv->second);
          inverse[static_cast<std::size_t>(column)] = c;
          any_inverse = true;
        }
      }
      line[static_cast<std::size_t>(column)] = c;
    }
    // Trailing blanks are cut; an all-blank line finds npos, npos + 1 is 0 and the line becomes
    // empty.
    line.erase(line.find_last_not_of(' ') + 1);
    inverse.erase(inverse.find_last_not_of(' ') + 1);
    screen.lines.push_back(line);
    // Rows without an inverse cell keep an empty entry, so inverse_lines stays as long as lines.
    screen.inverse_lines.push_back(any_inverse ? inverse : "");
  }
  // Ink cells that are not alone are an error box's background, not the cursor.
  if (all_ink_cells != 1) screen.cursor_row = screen.cursor_column = 0;
  return screen;
}

}  // namespace zelkor::e2e
