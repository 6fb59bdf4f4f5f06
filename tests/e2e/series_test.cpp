// Whole series of every game type in the real window, one after the other through the
// restart, then the end: "Q", the end message and a key, exit status 0.

#include <gtest/gtest.h>

#include <string>

#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

const std::string kFinalPrompt = " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ?";

// The square letter of the first empty square on the board read from the screen: marks stand
// in columns 25, 45 and 65 of rows 5, 11 and 17.
std::string first_free_square(const ScreenText& s) {
  const int rows[] = {5, 11, 17};
  const int columns[] = {25, 45, 65};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const std::string row = s.row(rows[r]);
      const std::size_t at = static_cast<std::size_t>(columns[c] - 1);
      if (at >= row.size() || row[at] == ' ')
        return std::string(1, static_cast<char>('a' + 3 * r + c));
    }
  }
  return "";
}

// Plays one series of `games` games at play speed 1 from the title screen up to the final
// prompt, answering the menu with `options` and every move prompt with the first free square.
ScreenText play_series(ZelkorRun& run, const std::string& games, const std::string& options) {
  run.wait_for_text(21, " PRESS (ENTER) TO START PROGRAM! ?");
  run.key("Return");
  run.wait_for_text(3, " ENTER HOW MANY GAMES TO PLAY ?");
  run.type(games);
  run.key("Return");
  run.wait_for_text(3, " ENTER THE PLAY SPEED (ENTER) = DEFAULT 123456789 ?");
  run.type("1");
  run.key("Return");
  run.wait_for_text(26, std::string(30, ' ') + "ENTER THE GAME TYPE... ?");
  for (char c : options) {
    if (c == '\r') {
      run.key("Return");
    } else {
      run.type(std::string(1, c));
    }
  }
  for (;;) {
    const ScreenText s = run.wait_for(
        [](const ScreenText& t) {
          const bool asks_move =
              t.row(22).find("MOVE! ENTER THE LETTER (A - I) FOR YOUR MOVE!  ?") !=
                  std::string::npos &&
              t.cursor_row == 22 && t.cursor_column == 60;
          return asks_move || (t.row(29) == kFinalPrompt && t.cursor_row == 29);
        },
        "a move prompt or the final prompt");
    if (s.row(29) == kFinalPrompt) return s;
    run.type(first_free_square(s));
    run.key("Return");
    // The move is placed when the prompt has gone from under the board (or it changed hands).
    run.wait_for([&](const ScreenText& t) { return t.row(22) != s.row(22) || t.lines != s.lines; },
                 "the move to be taken");
  }
}

TEST(Series, EveryGameTypeToItsTotalsThenQuit) {
  XServer x;
  ZelkorRun run(x);
  const struct {
    const char* name;
    const char* options;
  } series[] = {
      {"HUMAN(O) v ZELKOR(X)", "1\ro\r"},
      {"ZELKOR(O) v ZELKOR(X)", "2\ry\r"},
      {"RANDOM(O) v ZELKOR(X)", "3\rY\r"},
      {"HUMAN(O) v HUMAN(X)", "4\rx\r"},
  };
  for (std::size_t i = 0; i < std::size(series); ++i) {
    SCOPED_TRACE(series[i].name);
    const ScreenText end = play_series(run, "2", series[i].options);
    EXPECT_NE(end.row(24).find("  GAMES PLAYED = 2"), std::string::npos) << end.dump();
    EXPECT_EQ(end.row(26).rfind(" LEARNING DATA TOTAL = ", 0), 0u) << end.dump();
    if (i + 1 < std::size(series)) run.key("Return");  // a new series from the title
  }
  run.type("Q");
  run.key("Return");
  run.wait_for_text(30, "Press any key to continue");
  run.type("k");
  EXPECT_EQ(run.wait_for_exit(), 0);
}

}  // namespace
}  // namespace zelkor::e2e
