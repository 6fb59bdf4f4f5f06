#pragma once

// The game's text screen: the one shared TextPage and the print services the game calls.
// The program thread writes the page through these functions; the window thread only takes
// snapshots of it. Each call holds the page lock for its own few cell writes, so the game
// itself never takes a lock.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/text_page.h"

namespace zelkor::console {

// Mode 11: the 80 by 30 page, white on black; any other mode: the 80 by 25 grey page. Either
// is cleared, the cursor at row 1, column 1.
void set_screen_mode(int mode);
// The whole page blank, the cursor at row 1, column 1.
void clear_screen();
void print_text(std::string_view text, bool line_end);
// One item of a printed line: a text, a number (its int64_to_text and one blank, see
// console/number_text.h) or a move
// to a column.
class PrintItem {
 public:
  PrintItem(std::string_view text) : text_(text) {}  // NOLINT: texts are the common case
  PrintItem(const char* text) : text_(text) {}       // NOLINT
  // The text is read when the line is printed, within the same full expression.
  PrintItem(const std::string& text) : text_(text) {}  // NOLINT
  static PrintItem number(std::int64_t value) { return PrintItem(Kind::Number, value); }
  static PrintItem at_column(int column) { return PrintItem(Kind::Column, column); }

  // Writes the item after the fit rule.
  void print(TextPage& page) const;

 private:
  enum class Kind { Text, Number, Column };
  PrintItem(Kind kind, std::int64_t value) : kind_(kind), value_(value) {}

  Kind kind_ = Kind::Text;
  std::string_view text_;
  std::int64_t value_ = 0;
};

inline PrintItem number(std::int64_t value) {
  return PrintItem::number(value);
}
inline PrintItem at_column(int column) {
  return PrintItem::at_column(column);
}

// One printed line: each item after the fit rule, then the line end.
void print_line(std::initializer_list<PrintItem> items);
// The line end alone.
void blank_line();
// A question: the prompt, then "? ", neither with the fit rule nor a line end.
void print_prompt(std::string_view prompt);

// The page shared with the window: the renderer copies it under the lock.
struct PageSnapshot {
  TextPage page;
  std::uint64_t version = 0;
};
// Copies the page when it changed since `known_version`; returns whether it did.
bool snapshot_page_if_changed(std::uint64_t known_version, PageSnapshot& out);
// A copy of the page as it is now.
PageSnapshot snapshot_page();
// Runs `edit` on the page under the lock and marks it changed (line entry's echo).
template <class Edit>
void edit_page(Edit&& edit);

// Implementation detail of edit_page.
namespace detail {
class PageLock {
 public:
  PageLock();
  ~PageLock();
  PageLock(const PageLock&) = delete;
  PageLock& operator=(const PageLock&) = delete;
  TextPage& page();
};
}  // namespace detail

template <class Edit>
void edit_page(Edit&& edit) {
  detail::PageLock lock;
  edit(lock.page());
}

}  // namespace zelkor::console
