// The error box in the real window: a learning file that cannot be written (a folder stands
// in its place) makes the writer fail; the box is answered with the keyboard or the mouse.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue.h"
#include "learning_files.h"
#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

bool box_shown(const ScreenText& s) {
  return s.shows("Unhandled Error #") && s.shows("Continue?");
}

class ErrorBoxInTheWindow : public ::testing::Test {
 protected:
  // One game of ZELKOR against itself: the first game is always won, so its records are
  // written, and those for the O file fail.
  void play_until_the_box() {
    std::filesystem::create_directory(run.folder() + "/" + kOLearningFile);
    answer_opening_questions(run, "1", "1");
    answer(run, 26, kGameTypePrompt, "2");
    answer(run, 28, kLearningPlusPrompt, "N");
  }

  XServer x;
  ZelkorRun run{x};
};

TEST_F(ErrorBoxInTheWindow, ShowsTheFailingStatementAndNoEndsTheProgramWithStatus0) {
  play_until_the_box();
  const ScreenText s = run.wait_for(box_shown, "the error box");
  EXPECT_TRUE(s.shows("Line: ")) << s.dump();
  EXPECT_TRUE(s.shows(" (in main module)")) << s.dump();
  EXPECT_TRUE(s.shows("[ Yes ]")) << s.dump();
  EXPECT_TRUE(s.shows("[ No ]")) << s.dump();
  // Keys typed at the box do not reach the game.
  run.type("x");
  run.type("n");
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(whole_record_lines(run.folder() + "/" + kXLearningFile) > 0, true);
}

TEST_F(ErrorBoxInTheWindow, ClosingTheWindowWhileTheBoxIsUpEndsWithStatus0) {
  play_until_the_box();
  run.wait_for(box_shown, "the error box");
  run.close_window();
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

TEST_F(ErrorBoxInTheWindow, YesByMouseGoesOnToTheEndOfTheSeries) {
  play_until_the_box();
  int clicks = 0;
  for (;;) {
    const ScreenText s =
        run.wait_for([](const ScreenText& t) { return box_shown(t) || t.row(29) == kFinalPrompt; },
                     "an error box or the final prompt");
    if (!box_shown(s)) break;
    ASSERT_LT(++clicks, 100) << "the boxes do not end\n" << s.dump();
    for (int r = 1; r <= s.rows; ++r) {
      const auto column = s.row(r).find("[ Yes ]");
      if (column != std::string::npos) run.click(r, static_cast<int>(column) + 3);
    }
  }
  EXPECT_GE(clicks, 1);
  run.close_window();
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace zelkor::e2e
