// The frame the window shows for a page: its cells, its ink and the block cursor.

#include "console/window/frame.h"

#include <gtest/gtest.h>

namespace zelkor::console::window {
namespace {

struct CursorCase {
  const char* name;
  int printed_columns;  // cells printed on the row after the cursor was placed
  int start_row;
  int expected_row;
  int expected_column;
};

void PrintTo(const CursorCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(BlockCursor, StandsInTheCellTheNextKeyTakes) {
  const CursorCase& c = GetParam();
  TextPage page;
  page.set_mode(30, PageColour::White);
  for (int r = 1; r < c.start_row; ++r) page.new_line();
  page.print_text(std::string(static_cast<std::size_t>(c.printed_columns), 'x'), false);
  page.show_block_cursor(true);

  const Frame frame = compose_frame(page);
  int inverse_cells = 0;
  for (const FrameCell& cell : frame.cells) inverse_cells += (cell.attributes & kInverse) ? 1 : 0;
  EXPECT_EQ(inverse_cells, 1);
  EXPECT_TRUE(frame.at(c.expected_row, c.expected_column).attributes & kInverse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockCursor,
    ::testing::Values(CursorCase{"AfterTheEntry", 35, 21, 21, 36},
                      CursorCase{"WrapPendingGoesToTheNextRow", 80, 21, 22, 1},
                      // Row 29 is the bottom of the text window: the next row comes by scrolling.
                      CursorCase{"WrapPendingOnTheLastRowStaysInColumn80", 80, 29, 29, 80}),
    [](const ::testing::TestParamInfo<CursorCase>& c) { return std::string(c.param.name); });

TEST(Frame, TakesTheCellsRowsAndColourOfThePage) {
  TextPage page;
  page.print_text("AB", false);
  Frame frame = compose_frame(page);
  EXPECT_EQ(frame.rows, 25);
  EXPECT_EQ(frame.ink, kGreyInk);
  EXPECT_EQ(frame.height_pixels(), 400);
  EXPECT_EQ(frame.at(1, 2).code, 'B');
  EXPECT_EQ(frame.at(1, 3).code, ' ');
  EXPECT_EQ(frame.at(1, 1).attributes, 0) << "no cursor unless line entry shows it";

  page.set_mode(30, PageColour::White);
  page.print_text("C", false);
  frame = compose_frame(page);
  EXPECT_EQ(frame.rows, 30);
  EXPECT_EQ(frame.ink, kWhiteInk);
  EXPECT_EQ(frame.width_pixels(), 640);
  EXPECT_EQ(frame.height_pixels(), 480);
  EXPECT_EQ(frame.at(1, 1).code, 'C');
  EXPECT_EQ(frame.at(1, 2).code, ' ') << "the mode change cleared the page";
}

}  // namespace
}  // namespace zelkor::console::window
