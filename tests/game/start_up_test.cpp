// The start of a series: window steps, title, credits and the two series questions.

#include <gtest/gtest.h>

#include <string>

#include "state/program_state.h"
#include "support/headless_console.h"
#include "watching_backend.h"

namespace zelkor {
namespace {

// The letter row stands on rows 3 and 18, after 10 spaces.
const std::string kLetters = "OXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXO";
const std::string kGamesRow = " ENTER HOW MANY GAMES TO PLAY ?";
const std::string kSpeedRow = " ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ?";

TEST(StartUp, WindowStepsAndTitleScreen) {
  testing::HeadlessConsole run;
  // The typed space stays on the prompt row before the x; the comma leaves no trace.
  run.type(" ,x");  // a comma outside quotes cannot be typed
  run.run();
  EXPECT_EQ(run.backend.window_calls, (std::vector<std::string>{"hide", "show", "centre"}));
  // The manual clock records 50 milliseconds slept during start-up.
  EXPECT_EQ(run.backend.manual_clock.slept_milliseconds, 50);
  const console::TextPage page = run.page();
  EXPECT_EQ(page.rows(), 30);
  const std::string title_rows[] = {
      "", "", std::string(10, ' ') + kLetters,
      "", "", std::string(9, ' ') + "       { TRELLQUANDIMORVEK } O&X AUTO SELF LEARNING",
      "", "", std::string(9, ' ') + "                      TIC-TAC-TOE PROGRAM",
  };
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(page.row_text(r), title_rows[r - 1]) << "row " << r;
  // Row 6 opens with 9 + 7 = 16 spaces, so the brace stands in column 17.
  EXPECT_EQ(page.cell(6, 17), '{');
  EXPECT_EQ(page.cell(6, 37), '}');
  // Rows 12 and 15 are pinned only to a 9-space indent and at most 80 characters.
  for (int r : {12, 15}) {
    const std::string row = page.row_text(r);
    EXPECT_GT(row.size(), 9u) << "row " << r;
    EXPECT_LE(row.size(), 80u);
    EXPECT_EQ(row.substr(0, 9), std::string(9, ' '));
  }
  for (int r : {10, 11, 13, 14, 16, 17, 19, 20, 22}) EXPECT_EQ(page.row_text(r), "") << r;
  EXPECT_EQ(page.row_text(18), std::string(10, ' ') + kLetters);
  EXPECT_EQ(page.row_text(21), " PRESS (ENTER) TO START PROGRAM! ?  x");
  EXPECT_EQ(page.cell(21, 36), ' ');
}

TEST(StartUp, CreditsStandDuringTheLongPause) {
  testing::HeadlessConsole run;
  testing::WatchingBackend watch(run);
  run.type("\r");
  run.run();
  ASSERT_EQ(watch.pages.size(), 1u);
  // The credits make the only counted wait, of 1234567890 passes.
  EXPECT_EQ(run.backend.counted_waits, std::vector<std::uint64_t>{1234567890});
  const console::TextPage& credits = watch.pages[0];
  for (int r = 1; r <= 30; ++r) {
    const std::string row = credits.row_text(r);
    if (r == 3) {
      EXPECT_EQ(row, " This was a Small Dream... Now it's Reality! :)");
    } else if (r == 28) {
      EXPECT_FALSE(row.empty());
      EXPECT_LE(row.size(), 80u);
    } else {
      EXPECT_EQ(row, "") << "row " << r;
    }
  }
  // Once the pause ends, row 3 holds the games question.
  EXPECT_EQ(run.row(3), kGamesRow);
}

// A null row means the answer was taken and the speed question follows; otherwise the games
// question stays with what was typed after it.
TEST(StartUp, GamesQuestionAsksAgainUntilAtLeastOne) {
  const struct {
    const char* keys;
    Int64 games;      // the last value read
    const char* row;  // what stands after the prompt
  } cases[] = {
      {"0\r", 0, ""},
      {"-5\r", -5, ""},
      {"\r", 0, ""},
      {"05", 0, " 0"},  // a 0 before further digits cannot be typed
      {"1\r", 1, nullptr},
      {"9223372036854775807\r", 9223372036854775807, nullptr},
      {"92233720368547758070", 0, " 9223372036854775807"},  // no twentieth digit
      {"9223372036854775808", 0, " 922337203685477580"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    testing::HeadlessConsole run;
    // The leading Enter passes the start prompt.
    run.type(std::string("\r") + c.keys);
    run.run();
    EXPECT_EQ(state.games_to_play, c.games);
    if (c.row) {
      EXPECT_EQ(run.row(1), "");
      EXPECT_EQ(run.row(3), kGamesRow + c.row);
      EXPECT_EQ(run.row(4), "");
    } else {
      EXPECT_EQ(run.row(3), kSpeedRow);
    }
  }
}

// An empty answer or 0 gives 123456789; a negative answer makes the question come again.
TEST(StartUp, PlaySpeedQuestion) {
  const struct {
    const char* keys;
    Int64 speed;  // the value on leaving; -1: asked again
  } cases[] = {
      {"\r", 123456789}, {"0\r", 123456789}, {"1\r", 1}, {"-1\r", -1}, {"77\r", 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    testing::HeadlessConsole run;
    // Enter at the start prompt, then 3 games, then the speed keys.
    run.type(std::string("\r3\r") + c.keys);
    run.run();
    if (c.speed < 0) {
      EXPECT_EQ(run.row(1), "");
      EXPECT_EQ(run.row(3), kSpeedRow);
      EXPECT_EQ(run.row(4), "");
    } else {
      EXPECT_EQ(state.play_speed, c.speed);
      EXPECT_EQ(state.games_to_play, 3);
      // An accepted speed leads to the game type prompt on row 26, after 30 spaces.
      EXPECT_EQ(run.row(26).rfind(std::string(30, ' ') + "ENTER THE GAME TYPE... ?", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace zelkor
