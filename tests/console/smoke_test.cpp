/*
 * Checks that an 80-character line plus its line end fills one row rather than two.
 */
#include <gtest/gtest.h>

#include "console/text_page.h"

namespace zelkor::console {
namespace {

TEST(TextPage, EightyCharactersAndTheLineEndTakeOneRow) {
  TextPage page;
  page.set_mode(30, PageColour::White);
  page.print_text(std::string(80, 'x'), true);
  EXPECT_EQ(page.cursor_row(), 2);
  EXPECT_EQ(page.cursor_column(), 1);
}

}  // namespace
}  // namespace zelkor::console
