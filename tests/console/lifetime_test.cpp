/*
 * Exercises the console's lifetime rules on a headless backend: what checkpoint does with a
 * pending error, a stop request or a pause; how end_program waits for one key; what
 * reset_for_restart clears and keeps; and how memory exhaustion in the program thread ends. A
 * headless run reports that it parked, or that it needs a key the script lacks, by throwing
 * HeadlessRunEnded, and outcome turns that into a word. box_answers scripts the replies to error
 * boxes, and boxes_shown records each box.
 */
#include "console/lifetime.h"

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "console/key_buffer.h"
#include "console/random.h"
#include "console/screen.h"
#include "support/headless_console.h"

namespace zelkor::console {
namespace {

class Lifetime : public testing::HeadlessConsoleTest {
 protected:
  // Runs f; how it ended: "returned", "parked" or "waiting" (for a key the script lacks).
  template <class F>
  std::string outcome(F&& f) {
    try {
      f();
    } catch (const HeadlessRunEnded& ended) {
      // Any reason other than Parked counts as waiting for a key.
      return ended.why == HeadlessRunEnded::Why::Parked ? "parked" : "waiting";
    }
    return "returned";
  }
};

TEST_F(Lifetime, QuietCheckpointDoesNothing) {
  EXPECT_EQ(outcome([] { checkpoint(); }), "returned");
  EXPECT_TRUE(backend.boxes_shown.empty());
}

TEST_F(Lifetime, ErrorBoxNamesTheCheckpointLineAndYesGoesOn) {
  // The one scripted reply says yes to the box, so the program goes on.
  backend.box_answers = {true};
  raise_error(ErrorNumber::file_not_found);
  raise_error(ErrorNumber::overflow);  // one is pending already: kept
  EXPECT_EQ(pending_error(), 53);
  // The box must name the line of the checkpoint call inside the lambda, which is the next line.
  const unsigned line = __LINE__ + 1;
  EXPECT_EQ(outcome([] { checkpoint(); }), "returned");
  ASSERT_EQ(backend.boxes_shown.size(), 1u);
  EXPECT_EQ(backend.boxes_shown[0].caption, "Unhandled Error #53");
  EXPECT_EQ(backend.boxes_shown[0].text,
            "Line: " + std::to_string(line) + " (in main module)\nFile not found\nContinue?");
  // Answering yes clears both the error and the events flag, so the second checkpoint below shows
  // no further box.
  EXPECT_FALSE(error_pending());
  EXPECT_FALSE(detail::events_pending.load());
  checkpoint();
  EXPECT_EQ(backend.boxes_shown.size(), 1u);
}

TEST_F(Lifetime, NoInTheErrorBoxStopsTheProgram) {
  // No reply is scripted here, and the box's answer is No, so the run parks and the stop flag
  // stays set.
  raise_error(ErrorNumber::input_past_end_of_file);
  EXPECT_EQ(outcome([] { checkpoint(); }), "parked");
  EXPECT_EQ(backend.boxes_shown.at(0).caption, "Unhandled Error #62");
  EXPECT_NE(backend.boxes_shown.at(0).text.find("\nInput past end of file\nContinue?"),
            std::string::npos);
  EXPECT_TRUE(stop_requested());
}

TEST_F(Lifetime, UnknownErrorNumberHasAMessageAllTheSame) {
  backend.box_answers = {true};
  raise_error(static_cast<ErrorNumber>(250));  // a number with no name
  checkpoint();
  EXPECT_NE(backend.boxes_shown.at(0).text.find("\nUnprintable error\nContinue?"),
            std::string::npos);
}

TEST_F(Lifetime, StopParksAtTheNextCheckpoint) {
  request_stop();
  EXPECT_EQ(outcome([] { checkpoint(); }), "parked");
}

TEST_F(Lifetime, PauseHoldsUntilTheNextKeyWhichGoesNoFurther) {
  request_pause();
  EXPECT_EQ(outcome([] { checkpoint(); }), "waiting");  // no key yet

  // The pause takes the first key, x, and drops it; y stays in the buffer for read_key.
  backend.type("xy");
  EXPECT_EQ(outcome([] { checkpoint(); }), "returned");
  EXPECT_FALSE(pause_requested());
  EXPECT_EQ(read_key(), (Key{'y', false}));
  EXPECT_TRUE(key_buffer().empty());
}

TEST_F(Lifetime, StopDuringAPauseParks) {
  request_pause();
  request_stop();
  EXPECT_EQ(outcome([] { checkpoint(); }), "parked");
}

TEST_F(Lifetime, KeyPressedWhileTheBufferIsFullIsLost) {
  // Fifteen keys fit, and press_key reports false for the sixteenth.
  for (int i = 0; i < 15; ++i) EXPECT_TRUE(press_key(Key{'a', false}));
  EXPECT_FALSE(press_key(Key{'b', false}));
}

TEST_F(Lifetime, EndProgramShowsItsLineOnRow30AndEndsAfterOneKey) {
  // Mode 11 gives a 30-row page, so forty lines scroll the window and leave text on row 28 to
  // compare.
  set_screen_mode(11);
  for (int i = 1; i <= 40; ++i) print_text("line " + std::to_string(i), true);
  const std::string row29 = page().row_text(28);
  ASSERT_TRUE(key_buffer().push(Key{'q', false}));  // waiting: discarded
  backend.type("k");
  // The queued q is dropped and the scripted k ends the wait, so the script is used up.
  EXPECT_EQ(outcome([] { end_program(); }), "parked");
  const TextPage p = page();
  EXPECT_EQ(p.row_text(30), "Press any key to continue");
  EXPECT_EQ(p.row_text(28), row29);  // the screen above stays
  EXPECT_EQ(p.cursor_row(), 30);
  EXPECT_TRUE(backend.script.empty());
}

TEST_F(Lifetime, EndProgramDoesNotTakeAWaitingKey) {
  set_screen_mode(11);
  ASSERT_TRUE(key_buffer().push(Key{'q', false}));
  // With only a queued key and nothing scripted, the run still waits.
  EXPECT_EQ(outcome([] { end_program(); }), "waiting");
}

TEST_F(Lifetime, RestartLeavesTheGreyPageAndTheFirstGeneratorState) {
  set_screen_mode(11);
  print_text("something", true);
  next_random();
  key_buffer().push(Key{'z', false});
  request_stop();

  reset_for_restart();
  const TextPage p = page();
  EXPECT_EQ(p.rows(), 25);
  EXPECT_EQ(p.colour(), PageColour::Grey);
  EXPECT_EQ(p.window_bottom(), 24);
  EXPECT_EQ(p.row_text(1), "");
  EXPECT_EQ(p.cursor_row(), 1);
  EXPECT_EQ(random_state, kInitialRandomState);
  EXPECT_TRUE(key_buffer().empty());
  EXPECT_TRUE(stop_requested());  // the user's stop outlives the restart
}

class OutOfMemory : public Lifetime {
 protected:
  // run_program_thread leaves a new handler installed, which the second test calls, so each test
  // resets it to none.
  ~OutOfMemory() override { std::set_new_handler(nullptr); }
};

TEST_F(OutOfMemory, BadAllocAtTheTopEndsInTheBox) {
  EXPECT_EQ(outcome([] { run_program_thread([] { throw std::bad_alloc(); }); }), "parked");
  ASSERT_EQ(backend.boxes_shown.size(), 1u);
  EXPECT_EQ(backend.boxes_shown[0].caption, "Critical Error #7");
  EXPECT_EQ(backend.boxes_shown[0].text, "Out of memory");
}

TEST_F(OutOfMemory, ExhaustedMemoryAnywhereEndsInTheBox) {
  // What operator new does when it finds no memory: it calls the handler.
  EXPECT_EQ(outcome([] { run_program_thread([] { std::get_new_handler()(); }); }), "parked");
  ASSERT_EQ(backend.boxes_shown.size(), 1u);
  EXPECT_EQ(backend.boxes_shown[0].caption, "Critical Error #7");
}

}  // namespace
}  // namespace zelkor::console
