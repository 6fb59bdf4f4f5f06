// The error box: its answers by key and by click, and what it shows.

#include "console/window/error_box.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zelkor::console::window {
namespace {

// Three lines split by newlines; the drawing test expects them on three consecutive rows, in this
// order.
constexpr const char* kText = "Line: 120 (in main module)\nFile not found\nContinue?";

// Turns one row of cells into a string, one character per column from 1 to Frame::kColumns, so
// that find can search the screen by substring.
std::string frame_row(const Frame& frame, int row) {
  std::string text;
  for (int column = 1; column <= Frame::kColumns; ++column) {
    text += static_cast<char>(frame.at(row, column).code);
  }
  return text;
}

// Where the box shows `text`: {row, column}, or {0, 0}.
std::pair<int, int> find(const Frame& frame, const std::string& text) {
  // Rows are searched top-down and the first match wins; a match at string index 9 gives column
  // 10, because columns count from 1. {0, 0} means not found, which the ASSERT_NE checks below
  // rely on.
  for (int row = 1; row <= frame.rows; ++row) {
    const auto at = frame_row(frame, row).find(text);
    if (at != std::string::npos) return {row, static_cast<int>(at) + 1};
  }
  return {0, 0};
}

// An empty answer means the key leaves the box open.
struct KeyCase {
  ErrorBox::Kind kind;
  bool move_focus_first;
  std::uint8_t key;
  std::optional<bool> answer;
};

// Lets gtest name a failing case by its kind, focus and key instead of printing raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << (c.kind == ErrorBox::Kind::YesNo ? "yes/no" : "ok")
      << (c.move_focus_first ? ", focus moved" : "") << ", key " << int{c.key};
}

class BoxKeys : public ::testing::TestWithParam<KeyCase> {};

// Each case builds a fresh box, so the focus starts on the first button unless move_focus is
// called.
TEST_P(BoxKeys, AnswerAsTheirButtons) {
  const KeyCase& c = GetParam();
  ErrorBox box(c.kind, "Unhandled Error #53", kText);
  if (c.move_focus_first) box.move_focus();
  EXPECT_EQ(box.press(c.key), c.answer) << "key " << int{c.key};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxKeys,
    ::testing::Values(KeyCase{ErrorBox::Kind::YesNo, false, 'y', true},
                      KeyCase{ErrorBox::Kind::YesNo, false, 'Y', true},
                      KeyCase{ErrorBox::Kind::YesNo, false, 'n', false},
                      KeyCase{ErrorBox::Kind::YesNo, false, 'N', false},
                      KeyCase{ErrorBox::Kind::YesNo, false, 27, false},  // Esc
                      KeyCase{ErrorBox::Kind::YesNo, false, 13, true},   // Enter: Yes has the focus
                      KeyCase{ErrorBox::Kind::YesNo, true, 13, false},   // ... after Right: No
                      KeyCase{ErrorBox::Kind::YesNo, true, ' ', false},
                      KeyCase{ErrorBox::Kind::YesNo, false, 'x', std::nullopt},
                      KeyCase{ErrorBox::Kind::YesNo, false, 9,
                              std::nullopt},  // Tab moves the focus
                      KeyCase{ErrorBox::Kind::Ok, false, 13, true},
                      KeyCase{ErrorBox::Kind::Ok, false, 27, true},
                      KeyCase{ErrorBox::Kind::Ok, false, 'n', std::nullopt}));

// Tab gives no answer of its own, but the Enter after it answers No.
TEST(ErrorBox, TabMovesTheFocusToNo) {
  ErrorBox box(ErrorBox::Kind::YesNo, "Unhandled Error #53", kText);
  box.press(9);
  EXPECT_EQ(box.press(13), false);
}

TEST(ErrorBox, ShowsCaptionLinesAndButtonsOverTheScreenAndAnswersClicksOnTheButtons) {
  Frame frame;
  frame.rows = 30;
  ErrorBox box(ErrorBox::Kind::YesNo, "Unhandled Error #53", kText);
  box.draw(frame);

  const auto caption = find(frame, "Unhandled Error #53");
  const auto line = find(frame, "Line: 120 (in main module)");
  const auto message = find(frame, "File not found");
  const auto question = find(frame, "Continue?");
  const auto yes = find(frame, "[ Yes ]");
  const auto no = find(frame, "[ No ]");
  ASSERT_NE(caption.first, 0);
  ASSERT_NE(yes.first, 0);
  ASSERT_NE(no.first, 0);
  // The caption stands above the three text lines, and both buttons share one row below them.
  EXPECT_LT(caption.first, line.first);
  EXPECT_EQ(message.first, line.first + 1);
  EXPECT_EQ(question.first, line.first + 2);
  EXPECT_GT(yes.first, question.first);
  EXPECT_EQ(yes.first, no.first);
  EXPECT_LT(yes.second, no.second);
  // The box stands in the middle of the screen, its text drawn black on ink, the focused
  // button in the screen's colours.
  EXPECT_NEAR(caption.first, 15, 5);
  // Box text is inverse, the focused Yes is not, and the unfocused No is.
  EXPECT_TRUE(frame.at(caption.first, caption.second).attributes & kInverse);
  EXPECT_FALSE(frame.at(yes.first, yes.second).attributes & kInverse);
  EXPECT_TRUE(frame.at(no.first, no.second).attributes & kInverse);

  // A click counts anywhere from '[' to ']': "[ Yes ]" is 7 cells wide, so +6 hits its ']', and "[
  // No ]" is 6 cells wide, so +5 hits its ']'. One cell left of '[', or a click on the caption,
  // gives no answer.
  EXPECT_EQ(box.click(30, yes.first, yes.second), true);
  EXPECT_EQ(box.click(30, yes.first, yes.second + 6), true);
  EXPECT_EQ(box.click(30, no.first, no.second + 5), false);
  EXPECT_EQ(box.click(30, yes.first, yes.second - 1), std::nullopt);
  EXPECT_EQ(box.click(30, caption.first, caption.second), std::nullopt);
}

TEST(ErrorBox, OkBoxOnA25RowPageHasOneButton) {
  Frame frame;
  frame.rows = 25;
  ErrorBox box(ErrorBox::Kind::Ok, "Critical Error #7", "Out of memory");
  box.draw(frame);
  const auto ok = find(frame, "[ OK ]");
  ASSERT_NE(ok.first, 0);
  // Even on a 25-row page, the OK button has to land on a row that exists.
  EXPECT_LE(ok.first, 25);
  EXPECT_EQ(find(frame, "[ Yes ]").first, 0);
  EXPECT_EQ(box.click(25, ok.first, ok.second + 2), true);
}

TEST(ErrorBox, ALineTooLongForTheScreenIsCutInsideTheBox) {
  Frame frame;
  frame.rows = 30;
  // 200 characters is wider than the 80 columns, so the line must be clipped.
  ErrorBox box(ErrorBox::Kind::Ok, std::string(200, 'c'), std::string(200, 't'));
  box.draw(frame);
  const auto row = find(frame, "ttt").first;
  ASSERT_NE(row, 0);
  // Columns 1 and 80 stay blank, which shows the text was cut inside the box rather than running
  // to the screen's edges.
  EXPECT_EQ(frame.at(row, 1).code, ' ');
  EXPECT_EQ(frame.at(row, 80).code, ' ');
}

}  // namespace
}  // namespace zelkor::console::window
