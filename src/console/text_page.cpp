/*
 * Implements the page's cursor rules over a flat row-major cell array. Writing column 80 does not
 * move the cursor on; it sets wrap_pending_, and the break happens only when another byte or a
 * line end arrives. Line ends advance or scroll only rows window_top_..window_bottom_, leaving
 * rows outside the window untouched.
 */
#include "console/text_page.h"

#include <algorithm>

namespace zelkor::console {

void TextPage::set_mode(int rows, PageColour colour) {
  rows_ = std::clamp(rows, 2, kMaxRows);
  colour_ = colour;
  window_top_ = 1;
  // The last row stays outside the text window, so scrolling never moves it.
  window_bottom_ = rows_ - 1;
  block_cursor_ = false;
  clear();
}

void TextPage::clear() {
  cells_.fill(' ');
  row_ = window_top_;
  column_ = 1;
  wrap_pending_ = false;
}

void TextPage::set_text_window(int top, int bottom) {
  window_top_ = std::clamp(top, 1, rows_);
  window_bottom_ = std::clamp(bottom, window_top_, rows_);
  row_ = window_top_;
  column_ = 1;
  wrap_pending_ = false;
}

void TextPage::scroll_window_up() {
  for (int r = window_top_; r < window_bottom_; ++r) {
    std::copy_n(cells_.begin() + index(r + 1, 1), kColumns, cells_.begin() + index(r, 1));
  }
  std::fill_n(cells_.begin() + index(window_bottom_, 1), kColumns, ' ');
}

void TextPage::new_line() {
  wrap_pending_ = false;
  column_ = 1;
  if (row_ < window_bottom_) {
    ++row_;
  } else {
    scroll_window_up();
  }
}

void TextPage::put(std::uint8_t byte) {
  if (wrap_pending_) new_line();
  cells_[index(row_, column_)] = byte;
  if (column_ == kColumns) {
    wrap_pending_ = true;
  } else {
    ++column_;
  }
}

void TextPage::print_text(std::string_view text, bool line_end) {
  for (char c : text) put(static_cast<std::uint8_t>(c));
  if (line_end) new_line();
}

void TextPage::fit_print_item(std::size_t length) {
  if (wrap_pending_ || column_ == 1 || length == 0) return;
  // At column 75 an item of 6 cells ends at 80 and stays on the row; one of 7 would end at 81, so
  // the line ends first.
  if (static_cast<std::size_t>(column_) + length - 1 > kColumns) new_line();
}

void TextPage::tab_to_column(int n) {
  // An n of 90 becomes 10; an n of 160 becomes 0, then 1 below.
  if (n > kColumns) n %= kColumns;
  if (n < 1) n = 1;
  if (wrap_pending_ || n < column_) {
    new_line();
  }
  while (column_ < n) put(' ');
}

void TextPage::erase_previous_cell() {
  if (wrap_pending_) {
    wrap_pending_ = false;
  } else if (column_ > 1) {
    --column_;
  } else if (row_ > window_top_) {
    --row_;
    column_ = kColumns;
  } else {
    return;
  }
  cells_[index(row_, column_)] = ' ';
}

std::string TextPage::row_text(int row) const {
  std::string text(reinterpret_cast<const char*>(cells_.data()) + index(row, 1), kColumns);
  // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace zelkor::console
