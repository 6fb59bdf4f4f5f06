#include "console/screen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "support/headless_console.h"

namespace zelkor::console {
namespace {

using Screen = testing::HeadlessConsoleTest;

TEST_F(Screen, LineOfItemsWithNumbersAndColumns) {
  set_screen_mode(11);
  print_line({"WINS", number(5), at_column(12), number(-5), "END"});
  EXPECT_EQ(page().row_text(1), "WINS 5     -5 END");
  EXPECT_EQ(page().cursor_row(), 2);
  EXPECT_EQ(page().cursor_column(), 1);
}

TEST_F(Screen, NumberItemsFollowTheFitRuleWithTheirBlanks) {
  set_screen_mode(11);
  // 77 + " 12 " (4 cells) passes column 80: the number starts a new row. 76 + 4 just fits.
  print_line({std::string(77, 'a'), number(12)});
  print_line({std::string(76, 'a'), number(12)});
  const TextPage p = page();
  EXPECT_EQ(p.row_text(1), std::string(77, 'a'));
  EXPECT_EQ(p.row_text(2), " 12");
  EXPECT_EQ(p.row_text(3), std::string(76, 'a') + " 12");
  EXPECT_EQ(p.cursor_row(), 4);
}

TEST_F(Screen, PromptIsNotFittedAndHasNoLineEnd) {
  set_screen_mode(11);
  print_text(std::string(75, 'a'), false);
  print_prompt(" NAME ");
  const TextPage p = page();
  EXPECT_EQ(p.row_text(1), std::string(75, 'a') + " NAME");
  EXPECT_EQ(p.row_text(2), " ?");
  EXPECT_EQ(p.cursor_column(), 4);
}

TEST_F(Screen, ModesOfThePage) {
  set_screen_mode(11);
  EXPECT_EQ(page().rows(), 30);
  EXPECT_EQ(page().colour(), PageColour::White);
  blank_line();
  print_line({"x"});
  clear_screen();
  EXPECT_EQ(page().cursor_row(), 1);
  EXPECT_EQ(page().row_text(2), "");
  set_screen_mode(0);
  EXPECT_EQ(page().rows(), 25);
  EXPECT_EQ(page().colour(), PageColour::Grey);
}

// The window thread copies the page while the program thread prints: every copy must show
// whole lines, never half of one.
TEST_F(Screen, SnapshotsFromAnotherThreadSeeWholeLines) {
  set_screen_mode(11);
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> copies{0};
  std::thread window([&] {
    PageSnapshot snapshot;
    std::uint64_t seen = 0;
    while (!done.load()) {
      if (!snapshot_page_if_changed(seen, snapshot)) continue;
      if (snapshot.version < seen) ++torn;
      seen = snapshot.version;
      ++copies;
      for (int r = 1; r <= 29; ++r) {
        const std::string row = snapshot.page.row_text(r);
        if (!row.empty() && row != std::string(80, row[0])) ++torn;
      }
    }
  });
  // Print until the window thread has made a good number of copies during the printing.
  for (int i = 0; i < 5000 || copies.load() < 100; ++i) {
    print_line({std::string(80, static_cast<char>('A' + i % 26))});
  }
  done.store(true);
  window.join();
  EXPECT_EQ(torn.load(), 0);
}

}  // namespace
}  // namespace zelkor::console
