#include "console/window/frame.h"

namespace zelkor::console::window {

Frame compose_frame(const TextPage& page) {
  Frame frame;
  frame.rows = page.rows();
  frame.ink = page.colour() == PageColour::White ? kWhiteInk : kGreyInk;
  for (int row = 1; row <= frame.rows; ++row) {
    for (int column = 1; column <= Frame::kColumns; ++column) {
      frame.at(row, column).code = page.cell(row, column);
    }
  }
  if (page.block_cursor_visible()) {
    int row = page.cursor_row();
    int column = page.cursor_column();
    // With a wrap pending the next key goes to column 1 of the next row; on the last row of
    // the text window that row only comes by scrolling, so the cursor stays on column 80.
    if (page.wrap_pending() && row < page.window_bottom()) {
      ++row;
      column = 1;
    }
    frame.at(row, column).attributes ^= kInverse;
  }
  return frame;
}

}  // namespace zelkor::console::window
