// The help screen and its menu in the real window, and the restart from the final prompt:
// the title again in the same centred window, and the rows after "Q".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue.h"
#include "support/help_screen.h"
#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

// The help screen, rows 1 to 26, with the menu; four of its lines are 80 characters long and
// still take one row each.
const std::vector<std::string> kHelpScreen = [] {
  std::vector<std::string> rows = {"", "                              { TRELLQUANDIMORVEK }", "",
                                   ""};
  rows.insert(rows.end(), testing::kHelpRows.begin(), testing::kHelpRows.end());
  rows.insert(
      rows.end(),
      {"", "", "            HUMAN(O) V ZELKOR(X) = 1    :   ZELKOR(O) V ZELKOR(X) = 2", "",
       "            RANDOM(O) V ZELKOR(X) = 3   :   HUMAN(O) V HUMAN(X) = 4", "", kGameTypePrompt});
  return rows;
}();

// Plays a series of ZELKOR(O) v ZELKOR(X) to its final prompt and returns that screen.
ScreenText play_zelkor_series(ZelkorRun& run, const std::string& games) {
  answer_opening_questions(run, games, "1");
  answer(run, 26, kGameTypePrompt, "2");
  answer(run, 28, kLearningPlusPrompt, "N");
  return run.wait_for_text(29, kFinalPrompt);
}

TEST(HelpScreen, RowsColumnsAndTheGameTypeEntry) {
  XServer x;
  ZelkorRun run(x);
  answer_opening_questions(run, "1", "1");
  const ScreenText s = run.wait_for_text(26, kGameTypePrompt);
  for (int r = 1; r <= 26; ++r) {
    EXPECT_EQ(s.row(r), kHelpScreen[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
  for (int r : {8, 12, 17, 18}) EXPECT_EQ(s.row(r).size(), 80u) << "row " << r;
  EXPECT_EQ(s.row(27), "");
  EXPECT_EQ(s.cursor_row, 26);
  EXPECT_EQ(s.cursor_column, 56);
}

TEST(Restart, TheTitleInTheSameCentredWindowThenQuitLeavesTheEndMessageOnRow30) {
  XServer x;
  ZelkorRun run(x);
  ScreenText s = play_zelkor_series(run, "2");
  EXPECT_TRUE(s.row(24).starts_with(" WINS! (O) =")) << s.dump();
  EXPECT_TRUE(s.row(24).ends_with("GAMES PLAYED = 2")) << s.dump();
  EXPECT_TRUE(s.row(26).starts_with(" LEARNING DATA TOTAL = ")) << s.dump();
  EXPECT_EQ(s.cursor_row, 29);

  // Any answer but Q restarts: the title again, in the same centred 640 by 480 window.
  run.key("Return");
  s = run.wait_for_text(21, kStartPrompt);
  EXPECT_EQ(s.rows, 30);
  EXPECT_EQ(s.ink, 255);
  const XWindowAttributes g = run.geometry();
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 480);
  EXPECT_EQ(g.x, (XServer::kScreenWidth - 640) / 2);
  EXPECT_EQ(g.y, (XServer::kScreenHeight - 480) / 2);

  s = play_zelkor_series(run, "1");
  EXPECT_TRUE(s.row(24).ends_with("GAMES PLAYED = 1")) << "the counts start again\n" << s.dump();
  run.type("Q");
  run.key("Return");
  s = run.wait_for_text(30, kEndMessage);
  EXPECT_EQ(s.row(28), kFinalPrompt + " Q") << "the entry's line end scrolled the screen up\n"
                                            << s.dump();
  ASSERT_TRUE(run.running()) << "the program waits for a key";
  run.key("space");
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace zelkor::e2e
