/*
 * Tests the console's value entry on the headless backend. Each test types a script of keys into
 * the backend, runs input_values through the fixture's enter helper, then checks the entered
 * variable and the text page: row texts, cursor position and the block cursor.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/key_buffer.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "support/headless_console.h"

namespace zelkor::console {
namespace {

class Keyboard : public testing::HeadlessConsoleTest {
 protected:
  // Each test runs in screen mode 11, set before any prompt or typing.
  Keyboard() { set_screen_mode(11); }

  // Runs the entry; false when it was still waiting for a key when the script ran out.
  template <class Variable>
  bool enter(Variable& variable) {
    try {
      input_values(variable);
    } catch (const HeadlessRunEnded& ended) {
      EXPECT_EQ(ended.why, HeadlessRunEnded::Why::ScriptEnded);
      return false;
    }
    return true;
  }
};

TEST_F(Keyboard, EchoesAfterThePromptAndEndsTheLine) {
  print_prompt(" NAME ");
  // The backspace takes back the b, and the comma is neither kept nor echoed, giving acd.
  backend.type("ab\bc,d\r");
  std::string name = "old";
  ASSERT_TRUE(enter(name));
  EXPECT_EQ(name, "acd");
  const TextPage p = page();
  EXPECT_EQ(p.row_text(1), " NAME ? acd");
  EXPECT_EQ(p.cursor_row(), 2);
  EXPECT_EQ(p.cursor_column(), 1);
  EXPECT_FALSE(p.block_cursor_visible());
}

TEST_F(Keyboard, BlockCursorStandsAfterTheKeysWhileWaiting) {
  print_prompt("");
  backend.type("12");
  std::int64_t value = 7;
  EXPECT_FALSE(enter(value));
  const TextPage p = page();
  EXPECT_TRUE(p.block_cursor_visible());
  EXPECT_EQ(p.row_text(1), "? 12");
  // The cursor stands right after "? 12", which fills columns 1 to 4.
  EXPECT_EQ(p.cursor_column(), 5);
  EXPECT_EQ(value, 7);  // not yet entered
}

TEST_F(Keyboard, RefusedKeysAreNotEchoed) {
  backend.type("0512x\r");
  std::int16_t value = 9;
  ASSERT_TRUE(enter(value));
  // Only the leading 0 is kept and echoed; every later key is refused.
  EXPECT_EQ(value, 0);
  EXPECT_EQ(page().row_text(1), "0");
}

TEST_F(Keyboard, TypedAheadKeysComeFirst) {
  ASSERT_TRUE(key_buffer().push(Key{'4', false}));
  ASSERT_TRUE(key_buffer().push(Key{'2', false}));
  backend.type("7\r");
  std::int16_t value = 0;
  ASSERT_TRUE(enter(value));
  // The keys already in key_buffer come before the backend's, so the digits arrive as 4, 2, 7.
  EXPECT_EQ(value, 427);
}

TEST_F(Keyboard, EchoWrapsAfterColumn80AndBackspaceFollowsIt) {
  print_text(std::string(76, 'p'), false);
  print_prompt("");
  // "? " takes columns 77 and 78; "abcd" runs to column 2 of row 2.
  backend.type("abcd\b\b\bX\r");
  std::string text;
  ASSERT_TRUE(enter(text));
  EXPECT_EQ(text, "aX");
  const TextPage p = page();
  EXPECT_EQ(p.row_text(1), std::string(76, 'p') + "? aX");
  // The three backspaces erase d, c and b and bring the echo back to row 1.
  EXPECT_EQ(p.row_text(2), "");
  EXPECT_EQ(p.cursor_row(), 2);
}

TEST_F(Keyboard, TabEchoesItsBlanks) {
  backend.type("ab\tc\r");
  std::string text;
  ASSERT_TRUE(enter(text));
  // The tab enters as six blanks, so c lands in column 9.
  EXPECT_EQ(text, "ab      c");
  EXPECT_EQ(page().row_text(1), "ab      c");
}

TEST_F(Keyboard, StopWhileWaitingForAKeyParks) {
  // With a stop already requested, the wait for a key parks instead of returning.
  request_stop();
  std::string text;
  try {
    input_values(text);
    FAIL() << "the entry went on";
  } catch (const HeadlessRunEnded& ended) {
    EXPECT_EQ(ended.why, HeadlessRunEnded::Why::Parked);
  }
}

}  // namespace
}  // namespace zelkor::console
