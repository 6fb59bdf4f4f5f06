#pragma once

// The text page: a grid of character cells with a print cursor, as pure data. It knows the
// rules of sequential text output (deferred wrap after column 80, the fit rule for printed
// items, tab columns, scrolling inside the text window) and nothing of windows or drawing.
// Rows and columns are 1-based, as the game speaks of them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor::console {

enum class PageColour : std::uint8_t { Grey, White };

class TextPage {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kMaxRows = 30;

  TextPage() { set_mode(25, PageColour::Grey); }

  // A cleared page of `rows` rows (25 or 30); the text window is every row but the last.
  void set_mode(int rows, PageColour colour);
  // Every cell blank, cursor to the top left of the text window.
  void clear();
  // Limits the text window (scrolling region) to rows top..bottom and puts the cursor at
  // column 1 of its top row.
  void set_text_window(int top, int bottom);

  // One cell per byte from the cursor, with the deferred wrap; then a line end if asked.
  void print_text(std::string_view text, bool line_end);
  // Ends the line first when an item of `length` cells would run past column 80.
  void fit_print_item(std::size_t length);
  // Blanks up to column n (n > 80 counts modulo 80, n < 1 as 1); left of the cursor: a line
  // end and n - 1 blanks.
  void tab_to_column(int n);
  // Column 1 of the next row; at the bottom of the text window the window scrolls up.
  void new_line();
  // Takes back the last cell printed on the current row (line entry's Backspace): the cursor
  // moves one cell left (to column 80 of the row above from column 1) and that cell is blanked.
  void erase_previous_cell();

  int rows() const { return rows_; }
  PageColour colour() const { return colour_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool wrap_pending() const { return wrap_pending_; }
  int window_top() const { return window_top_; }
  int window_bottom() const { return window_bottom_; }
  std::uint8_t cell(int row, int column) const { return cells_[index(row, column)]; }
  // The row's text with trailing blanks cut.
  std::string row_text(int row) const;

  // The block cursor of line entry: shown in the cell the next typed key would take.
  bool block_cursor_visible() const { return block_cursor_; }
  void show_block_cursor(bool on) { block_cursor_ = on; }

  const std::array<std::uint8_t, kColumns * kMaxRows>& cells() const { return cells_; }

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  void put(std::uint8_t byte);
  void scroll_window_up();

  std::array<std::uint8_t, kColumns * kMaxRows> cells_{};
  int rows_ = 25;
  PageColour colour_ = PageColour::Grey;
  int row_ = 1;
  int column_ = 1;
  bool wrap_pending_ = false;
  int window_top_ = 1;
  int window_bottom_ = 24;
  bool block_cursor_ = false;
};

}  // namespace zelkor::console
