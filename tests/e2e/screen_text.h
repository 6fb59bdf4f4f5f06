#pragma once

// The text of the program's window read back from its pixels: every 8 by 16 cell is matched
// against the glyphs of the program's own font table. The steady block cursor (a cell all
// ink) reads as a blank at the cursor position.

#include <cstdint>
#include <string>
#include <vector>

namespace zelkor::e2e {

struct ScreenText {
  int rows = 0;
  std::vector<std::string>
      lines;           // rows 1..rows, trailing blanks cut; '?' for a cell no glyph fits
  int cursor_row = 0;  // 0 when no block cursor is shown
  int cursor_column = 0;
  int ink = 0;  // brightness of the brightest pixel: 255 white, 170 grey, 0 an empty screen
  // Cells drawn as black on ink (an error box), per row, as the decoded text with the other
  // cells blank.
  std::vector<std::string> inverse_lines;

  // Row r (1-based), or the empty text beyond the screen.
  std::string row(int r) const;
  // Every row, numbered, for failure messages.
  std::string dump() const;
  bool shows(const std::string& text) const;
};

// Pixels as 0x00RRGGBB, `stride` pixels a row. The height gives the rows (16 pixels each).
ScreenText decode_screen(const std::uint32_t* pixels, int width, int height, int stride);

}  // namespace zelkor::e2e
