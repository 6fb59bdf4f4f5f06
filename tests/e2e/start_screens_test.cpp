// The title, the credits and the two opening questions, read from the real window.

#include <gtest/gtest.h>

#include <string>

#include "dialogue.h"
#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

// Compared at column 11 on rows 3 and 18 of the title screen.
const std::string kLetters = "OXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXO";

// Pads `text` with column − 1 blanks so that it begins at the 1-based `column`: at_column(11, "O")
// gives ten blanks, then "O".
std::string at_column(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + text;
}

// Every test gets a fresh Xvfb and a fresh run of the program, so each one starts again from the
// title screen.
class StartScreens : public ::testing::Test {
 protected:
  ScreenText title() { return run.wait_for_text(21, kStartPrompt); }
  // The credits scroll in after Return on the title, so the wait lasts until row 3 holds the dream
  // line and row 28 is no longer blank.
  ScreenText credits() {
    title();
    run.key("Return");
    return run.wait_for(
        [](const ScreenText& s) { return s.row(3) == kDream && !s.row(28).empty(); },
        "the credits after their scrolls");
  }
  ScreenText games_question() {
    credits();
    return run.wait_for_text(3, kGamesPrompt);
  }
  // Waits until the question on row 3 shows `entry` after its prompt (nothing: the bare
  // prompt) with the cursor after it, or another question took its place.
  ScreenText question_shows(const std::string& prompt, const std::string& entry) {
    // An entry is shown after one blank that follows the prompt; an empty entry leaves only the
    // prompt, with no trailing blank.
    const std::string expected = entry.empty() ? prompt : prompt + " " + entry;
    return run.wait_for(
        [&](const ScreenText& s) {
          // The cursor sits one column past the entry. The games entry begins at column 33, so
          // after typing "-5" the cursor is at 31 + 2 + 2 = 35.
          const bool there = s.row(3) == expected && s.cursor_row == 3 &&
                             s.cursor_column == static_cast<int>(prompt.size()) + 2 +
                                                    static_cast<int>(entry.size());
          // Returning when another question has replaced this one lets the caller's ASSERT print
          // the screen at once, instead of waiting out the deadline.
          return there || !s.row(3).starts_with(prompt);
        },
        "\"" + expected + "\" on row 3");
  }

  // `x` is declared before `run`, so the server is built first and destroyed last; `run` keeps a
  // reference to it.
  XServer x;
  ZelkorRun run{x};
};

TEST_F(StartScreens, TitleScreenStandsInItsRowsAndColumnsInACentredWindow) {
  const ScreenText s = title();
  EXPECT_EQ(s.rows, 30);
  EXPECT_EQ(s.ink, 255) << "white on black";
  EXPECT_EQ(s.row(3), at_column(11, kLetters));
  EXPECT_EQ(s.row(6), at_column(10, "       { TRELLQUANDIMORVEK } O&X AUTO SELF LEARNING"));
  // Indices are 0-based, so the braces stand in columns 17 and 37.
  EXPECT_EQ(s.row(6).find('{'), 16u);
  EXPECT_EQ(s.row(6).find('}'), 36u);
  EXPECT_EQ(s.row(9), at_column(10, "                      TIC-TAC-TOE PROGRAM"));
  EXPECT_EQ(s.row(18), at_column(11, kLetters));
  EXPECT_EQ(s.row(21), kStartPrompt);
  EXPECT_EQ(s.cursor_row, 21);
  EXPECT_EQ(s.cursor_column, 36) << "the entry begins at column 36";
  for (int r :
       {1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30}) {
    EXPECT_EQ(s.row(r), "") << "row " << r << "\n" << s.dump();
  }
  const XWindowAttributes g = run.geometry();
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 480);
  // On the 1024 by 768 screen the window is centred at (192, 144).
  EXPECT_EQ(g.x, (XServer::kScreenWidth - 640) / 2);
  EXPECT_EQ(g.y, (XServer::kScreenHeight - 480) / 2);
}

TEST_F(StartScreens, TypingEchoesControlCodesWithTheirGlyphsAndRefusesAComma) {
  title();
  run.type("ab,c");
  run.key("Escape");
  run.key("F1");  // an extended key adds nothing
  run.type("d");
  // "d" is the last key sent, so once it is echoed, every earlier key has been handled.
  const ScreenText s =
      run.wait_for([](const ScreenText& t) { return t.row(21).ends_with("d"); }, "the echo");
  EXPECT_EQ(s.row(21), kStartPrompt +
                           " abc\x1b"
                           "d");
  EXPECT_EQ(s.cursor_row, 21);
  // The entry "abc", the Escape glyph and "d" are five cells, so the cursor is at 41.
  EXPECT_EQ(s.cursor_column, 36 + 5);
}

TEST_F(StartScreens, CreditsStandOnRows3And28AfterTheirScrolls) {
  const ScreenText s = credits();
  EXPECT_EQ(s.row(3), kDream);
  // credits() already waits for row 28 to be non-empty, so this only checks the first character.
  EXPECT_EQ(s.row(28).substr(0, 1), " ") << "the credit line starts at column 1";
  for (int r = 1; r <= 30; ++r) {
    if (r == 3 || r == 28) continue;
    EXPECT_EQ(s.row(r), "") << "row " << r << "\n" << s.dump();
  }
}

TEST_F(StartScreens, QuestionsRefuseALeadingZeroAndAskAgain) {
  ScreenText s = games_question();
  EXPECT_EQ(s.cursor_column, 33) << "the games entry begins at column 33";

  // "05": the 5 is refused, so one Backspace empties the entry.
  run.type("05");
  run.key("BackSpace");
  s = question_shows(kGamesPrompt, "");
  ASSERT_EQ(s.row(3), kGamesPrompt) << s.dump();
  // 0 and a negative count are asked again on a cleared screen.
  for (const std::string answer : {"0", "-5"}) {
    run.type(answer);
    // The program waits for the echo before Return, so that Return ends an entry that is already
    // shown in full.
    question_shows(kGamesPrompt, answer);
    run.key("Return");
    s = question_shows(kGamesPrompt, "");
    ASSERT_EQ(s.row(3), kGamesPrompt) << "after " << answer << "\n" << s.dump();
    // A blank row 4 shows that the refused answer's screen was cleared and not scrolled.
    EXPECT_EQ(s.row(4), "");
  }
  run.type("3");
  run.key("Return");
  s = run.wait_for_text(3, kSpeedPrompt);
  EXPECT_EQ(s.cursor_column, 53) << "the speed entry begins at column 53";

  run.type("05");
  run.key("BackSpace");
  s = question_shows(kSpeedPrompt, "");
  ASSERT_EQ(s.row(3), kSpeedPrompt) << s.dump();
  run.type("-1");
  question_shows(kSpeedPrompt, "-1");
  run.key("Return");
  s = question_shows(kSpeedPrompt, "");
  ASSERT_EQ(s.row(3), kSpeedPrompt) << "after -1\n" << s.dump();
  // The empty entry takes the default speed and the series begins.
  run.key("Return");
  // There is no expectation here; wait_for throws, and so fails the test, if the program neither
  // moves on nor writes row 30 before the deadline or its end.
  s = run.wait_for(
      [](const ScreenText& t) { return !t.row(3).starts_with(kSpeedPrompt) || !t.row(30).empty(); },
      "the end of the speed question");
}

}  // namespace
}  // namespace zelkor::e2e
