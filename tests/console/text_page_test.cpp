/*
 * Tests TextPage, a text grid with a cursor and a scrolling window. Most rules are table cases run
 * on a fresh 80 by 30 page in white, and each case checks the cursor, the pending-wrap flag and
 * chosen rows. The tables cover the pending wrap after column 80, fit_print_item moving an item
 * that would pass column 80, tab_to_column, and scrolling of rows 1 to 29. Separate tests cover
 * the default mode, clear, and erasing across a wrap.
 */
#include "console/text_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zelkor::console {
namespace {

std::string times(int n, char c) {
  return std::string(static_cast<std::size_t>(n), c);
}

// One page rule: what is done on a fresh 80 by 30 page, where the cursor ends and what some
// rows then hold (rows not named are not checked).
struct PageCase {
  const char* name;
  std::function<void(TextPage&)> act;
  int row;
  int column;
  // wrap_pending is true when the cursor sits at column 80 after a write and the move to the next
  // row has not yet happened.
  bool wrap_pending;
  std::vector<std::pair<int, std::string>> rows;
};

void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

class PageRules : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageRules, CursorAndRows) {
  const PageCase& c = GetParam();
  TextPage page;
  page.set_mode(30, PageColour::White);
  c.act(page);
  EXPECT_EQ(page.cursor_row(), c.row);
  EXPECT_EQ(page.cursor_column(), c.column);
  EXPECT_EQ(page.wrap_pending(), c.wrap_pending);
  for (const auto& [row, text] : c.rows) EXPECT_EQ(page.row_text(row), text) << "row " << row;
}

const PageCase kPendingWrap[] = {
    {"an 80-character line and its line end take one row",
     [](TextPage& p) { p.print_text(times(80, 'x'), true); },
     2,
     1,
     false,
     {{1, times(80, 'x')}, {2, ""}}},
    {"column 80 leaves the wrap pending",
     [](TextPage& p) { p.print_text(times(80, 'x'), false); },
     1,
     80,
     true,
     {{1, times(80, 'x')}}},
    {"the next text starts the new row",
     [](TextPage& p) {
       p.print_text(times(80, 'x'), false);
       p.print_text("ab", false);
     },
     2,
     3,
     false,
     {{2, "ab"}}},
    {"an empty text keeps the wrap pending",
     [](TextPage& p) {
       p.print_text(times(80, 'x'), false);
       p.print_text("", false);
     },
     1,
     80,
     true,
     {}},
    {"81 characters go on at column 1",
     [](TextPage& p) { p.print_text(times(80, 'x') + "y", true); },
     3,
     1,
     false,
     {{2, "y"}}},
    {"a line end alone is a blank line",
     [](TextPage& p) {
       p.print_text("", true);
       p.print_text("a", true);
     },
     3,
     1,
     false,
     {{1, ""}, {2, "a"}}},
};
INSTANTIATE_TEST_SUITE_P(PendingWrap, PageRules, ::testing::ValuesIn(kPendingWrap));

const PageCase kFit[] = {
    {"an item that just fits stays on the row",
     [](TextPage& p) {
       // 74 characters leave the cursor at column 75, so 6 cells end exactly at column 80, and 7
       // would reach 81 and start a new row.
       p.print_text(times(74, 'a'), false);
       p.fit_print_item(6);
       p.print_text("bbbbbb", false);
     },
     1,
     80,
     true,
     {{1, times(74, 'a') + "bbbbbb"}}},
    {"an item one too long starts a new row",
     [](TextPage& p) {
       p.print_text(times(74, 'a'), false);
       p.fit_print_item(7);
       p.print_text("bbbbbbb", false);
     },
     2,
     8,
     false,
     {{1, times(74, 'a')}, {2, "bbbbbbb"}}},
    {"an item longer than a row at column 1 is not moved",
     [](TextPage& p) {
       // An item wider than a row gains nothing from a new row at column 1, so the 90 characters
       // fill row 1 and 10 go on to row 2, with the cursor at column 11.
       p.fit_print_item(90);
       p.print_text(times(90, 'c'), false);
     },
     2,
     11,
     false,
     {{1, times(80, 'c')}}},
    {"with a wrap pending the item is not moved again",
     [](TextPage& p) {
       // The pending wrap already begins row 2, so no second line end is added and row 3 stays
       // empty.
       p.print_text(times(80, 'a'), false);
       p.fit_print_item(5);
       p.print_text("bbbbb", false);
     },
     2,
     6,
     false,
     {{2, "bbbbb"}, {3, ""}}},
};
INSTANTIATE_TEST_SUITE_P(Fit, PageRules, ::testing::ValuesIn(kFit));

const PageCase kTab[] = {
    {"blanks up to the column",
     [](TextPage& p) {
       p.print_text("ab", false);
       p.tab_to_column(20);
       p.print_text("c", false);
     },
     1,
     21,
     false,
     {{1, "ab" + times(17, ' ') + "c"}}},
    {"90 counts as column 10", [](TextPage& p) { p.tab_to_column(90); }, 1, 10, false, {}},
    {"80 is the last column", [](TextPage& p) { p.tab_to_column(80); }, 1, 80, false, {}},
    {"the cursor's own column writes nothing",
     [](TextPage& p) {
       p.print_text("abcd", false);
       p.tab_to_column(5);
     },
     1,
     5,
     false,
     {}},
    {"a column left of the cursor: line end and n - 1 blanks",
     [](TextPage& p) {
       // The cursor is at column 31, past 12, so the tab ends the row and writes 11 blanks, and b
       // lands in column 12.
       p.print_text(times(30, 'a'), false);
       p.tab_to_column(12);
       p.print_text("b", false);
     },
     2,
     13,
     false,
     {{1, times(30, 'a')}, {2, times(11, ' ') + "b"}}},
    {"160 counts as 0, and below 1 as 1: a new row at column 1",
     [](TextPage& p) {
       // 160 wraps to 0, which is taken as 1. Since the cursor at column 2 is right of column 1, a
       // new row starts.
       p.print_text("a", false);
       p.tab_to_column(160);
     },
     2,
     1,
     false,
     {}},
    {"a negative column counts as 1", [](TextPage& p) { p.tab_to_column(-4); }, 1, 1, false, {}},
    {"with a wrap pending: one new row, not two",
     [](TextPage& p) {
       p.print_text(times(80, 'a'), false);
       p.tab_to_column(10);
     },
     2,
     10,
     false,
     {}},
};
INSTANTIATE_TEST_SUITE_P(Tab, PageRules, ::testing::ValuesIn(kTab));

// Prints "line from" to "line to", each with a line end.
void print_lines(TextPage& p, int from, int to) {
  for (int i = from; i <= to; ++i) p.print_text("line " + std::to_string(i), true);
}

const PageCase kScroll[] = {
    {"28 lines reach row 29 without scrolling",
     [](TextPage& p) { print_lines(p, 1, 28); },
     29,
     1,
     false,
     {{1, "line 1"}, {28, "line 28"}}},
    {"a line end on row 29 moves rows 2 to 29 up and clears row 29",
     [](TextPage& p) { print_lines(p, 1, 29); },
     29,
     1,
     false,
     {{1, "line 2"}, {28, "line 29"}, {29, ""}, {30, ""}}},
    {"row 30 is not part of the scroll",
     [](TextPage& p) {
       p.set_text_window(30, 30);
       p.print_text("end", false);
       p.set_text_window(1, 29);
       print_lines(p, 1, 35);
     },
     29,
     1,
     false,
     {{1, "line 8"}, {28, "line 35"}, {29, ""}, {30, "end"}}},
    {"a pending wrap on row 29 scrolls before the next character",
     [](TextPage& p) {
       // After 28 lines the cursor is on row 29. The z's fill it and leave a wrap pending, and q
       // scrolls the window before it is written.
       print_lines(p, 1, 28);
       p.print_text(times(80, 'z'), false);
       p.print_text("q", false);
     },
     29,
     2,
     false,
     {{1, "line 2"}, {28, times(80, 'z')}, {29, "q"}}},
};
INSTANTIATE_TEST_SUITE_P(Scroll, PageRules, ::testing::ValuesIn(kScroll));

// The default page is 25 grey rows with its window ending at row 24, one row above the bottom.
TEST(TextPage, ModesAndClear) {
  TextPage page;
  EXPECT_EQ(page.rows(), 25);
  EXPECT_EQ(page.colour(), PageColour::Grey);
  EXPECT_EQ(page.window_bottom(), 24);

  page.set_mode(30, PageColour::White);
  EXPECT_EQ(page.rows(), 30);
  EXPECT_EQ(page.colour(), PageColour::White);
  EXPECT_EQ(page.window_bottom(), 29);

  page.print_text(times(85, 'x'), false);
  page.clear();
  EXPECT_EQ(page.cursor_row(), 1);
  EXPECT_EQ(page.cursor_column(), 1);
  EXPECT_FALSE(page.wrap_pending());
  for (int r = 1; r <= 30; ++r) EXPECT_EQ(page.row_text(r), "");
}

TEST(TextPage, EraseTakesBackTheLastCellAcrossTheWrap) {
  TextPage page;
  page.set_mode(30, PageColour::White);
  // 81 characters put b in column 80 of row 1 and c at column 1 of row 2.
  page.print_text(times(79, 'a') + "bc", false);  // "c" on row 2
  page.erase_previous_cell();
  EXPECT_EQ(page.row_text(2), "");
  EXPECT_EQ(page.cursor_row(), 2);
  EXPECT_EQ(page.cursor_column(), 1);
  page.erase_previous_cell();  // the "b" in column 80 of row 1
  EXPECT_EQ(page.row_text(1), times(79, 'a'));
  EXPECT_EQ(page.cursor_row(), 1);
  EXPECT_EQ(page.cursor_column(), 80);
  EXPECT_FALSE(page.wrap_pending());
  page.print_text("d", false);
  EXPECT_EQ(page.row_text(1), times(79, 'a') + "d");
  EXPECT_TRUE(page.wrap_pending());
  // With a wrap pending, the erase removes column 80 itself and leaves the cursor there.
  page.erase_previous_cell();  // from a pending wrap: column 80 itself
  EXPECT_EQ(page.row_text(1), times(79, 'a'));
  EXPECT_EQ(page.cursor_column(), 80);
}

}  // namespace
}  // namespace zelkor::console
