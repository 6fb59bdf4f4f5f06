// The meeting of the program thread and the window thread: keys, boxes, window requests
// and the stop, with a plain thread standing in for the window thread.

#include "console/window/window_backend.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "console/key_buffer.h"
#include "console/lifetime.h"
#include "support/child_process.h"

namespace zelkor::console::window {
namespace {

using namespace std::chrono_literals;

// Far beyond any wait of the normal path: only a hang reaches it. The wake tests make it the
// slice of their key waits, so that nothing but the wake-up ends a wait within it.
constexpr auto kHangBound = std::chrono::milliseconds(60s);

pid_t thread_id() {
  return static_cast<pid_t>(::syscall(SYS_gettid));
}

// Waits until the thread sleeps (state S): it went through what comes before its wait and
// blocks there. False at the bound.
bool wait_until_asleep(pid_t thread) {
  for (const auto end = std::chrono::steady_clock::now() + kHangBound;
       std::chrono::steady_clock::now() < end;) {
    if (testing::process_state(thread) == 'S') return true;
    std::this_thread::sleep_for(200us);
  }
  return false;
}

// A thread that runs `body` and keeps how long it took; its id is known once constructed.
class Waiter {
 public:
  template <class F>
  explicit Waiter(F body)
      : thread_([this, body] {
          const auto start = std::chrono::steady_clock::now();
          id_ = thread_id();
          body();
          took_ = std::chrono::steady_clock::now() - start;
        }) {
    while (id_.load() == 0) std::this_thread::yield();
  }
  ~Waiter() { join(); }
  void join() {
    if (thread_.joinable()) thread_.join();
  }
  bool asleep() const { return wait_until_asleep(id_.load()); }
  // After join.
  std::chrono::steady_clock::duration took() const { return took_; }

 private:
  std::atomic<pid_t> id_{0};
  std::chrono::steady_clock::duration took_{};
  std::thread thread_;
};

class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { key_buffer().discard_all(); }
  void TearDown() override { key_buffer().discard_all(); }

  // Asks for a runtime error box on a thread of its own, as the game does, and returns once
  // the box is up (its version moved, as the window thread sees it). The thread ends with the
  // answer.
  std::thread ask_box(std::optional<bool>& answer, std::string_view caption,
                      std::string_view text) {
    const std::uint64_t before = backend.box_version();
    std::thread program(
        [&answer, this, caption, text] { answer = backend.runtime_error_box(caption, text); });
    while (backend.box_version() == before) std::this_thread::sleep_for(1ms);
    return program;
  }

  std::atomic<int> parked{0};
  WindowBackend backend{[this] { ++parked; }};
};

// A key typed while the program thread blocks in its wait ends the wait by waking it: a lost
// wake-up would leave it to the end of its slice.
TEST_F(WindowBackendTest, AKeyWakesTheWaitingProgramThreadAtOnce) {
  WindowBackend waking([] {}, kHangBound);
  Waiter program([&] { waking.wait_for_key(); });
  ASSERT_TRUE(program.asleep());
  waking.character_typed('7');
  program.join();
  EXPECT_LT(program.took(), kHangBound) << "the key did not wake the wait";
  EXPECT_EQ(key_buffer().pop(), (Key{'7', false}));
}

TEST_F(WindowBackendTest, WaitForKeyReturnsAfterAShortWhileWithoutAKey) {
  const auto start = std::chrono::steady_clock::now();
  backend.wait_for_key();
  EXPECT_LT(std::chrono::steady_clock::now() - start, kHangBound);
  EXPECT_TRUE(key_buffer().empty());
}

TEST_F(WindowBackendTest, ABoxTakesEveryKeyAndClickUntilAnsweredAndTheGameGetsNone) {
  std::optional<bool> answer;
  std::thread program =
      ask_box(answer, "Unhandled Error #53", "Line: 1 (in main module)\nFile not found\nContinue?");
  Frame frame;
  frame.rows = 30;
  backend.draw_box(frame);
  int yes_row = 0;
  int yes_column = 0;
  for (int r = 1; r <= 30 && yes_row == 0; ++r) {
    for (int c = 1; c <= 74; ++c) {
      if (frame.at(r, c).code == '[' && frame.at(r, c + 2).code == 'Y') {
        yes_row = r;
        yes_column = c;
        break;
      }
    }
  }
  ASSERT_NE(yes_row, 0) << "the box is drawn";

  backend.character_typed('x');
  backend.special_key(GLUT_KEY_F1);
  backend.clicked(30, 1, 1);  // outside the buttons
  Frame still_up;
  still_up.rows = 30;
  backend.draw_box(still_up);
  EXPECT_EQ(still_up.at(yes_row, yes_column + 2).code, 'Y') << "a key or click answered the box";
  backend.clicked(30, yes_row, yes_column);
  program.join();
  EXPECT_EQ(answer, true);
  EXPECT_TRUE(key_buffer().empty()) << "keys typed at the box went to the game";

  // Gone with its answer: keys reach the game again, and nothing is drawn over the screen.
  Frame after;
  backend.draw_box(after);
  EXPECT_EQ(after.at(yes_row, yes_column).code, ' ');
  backend.character_typed('k');
  EXPECT_EQ(key_buffer().pop(), (Key{'k', false}));
}

TEST_F(WindowBackendTest, NoAnswersARuntimeBoxFromTheKeyboard) {
  std::optional<bool> answer;
  std::thread program = ask_box(answer, "Unhandled Error #70", "x");
  backend.special_key(GLUT_KEY_RIGHT);
  backend.character_typed('\r');
  program.join();
  EXPECT_EQ(answer, false);
}

TEST_F(WindowBackendTest, ABoxBeforeTheWindowExistsLetsItOpen) {
  backend.hide_window();
  const std::uint64_t before = backend.box_version();
  std::thread program([&] { backend.critical_error_box("Critical Error #7", "Out of memory"); });
  backend.wait_until_window_may_open();
  // Nothing but the box let the window open: it is up, to be drawn in the new window.
  EXPECT_NE(backend.box_version(), before);
  Frame frame;
  frame.rows = 30;
  backend.draw_box(frame);
  bool drawn = false;
  for (int r = 1; r <= 30; ++r) {
    for (int c = 1; c <= 80; ++c) drawn = drawn || frame.at(r, c).code != ' ';
  }
  EXPECT_TRUE(drawn) << "no box to show in the window";
  EXPECT_FALSE(backend.visible_wish()) << "the box changed the game's wish";
  backend.character_typed('\r');
  program.join();
}

TEST_F(WindowBackendTest, HideAndShowBeforeTheWindowExistsOnlyRecordTheWish) {
  backend.hide_window();
  EXPECT_FALSE(backend.visible_wish());
  std::atomic<bool> may_open{false};
  Waiter window([&] {
    backend.wait_until_window_may_open();
    may_open = true;
  });
  ASSERT_TRUE(window.asleep());
  EXPECT_FALSE(may_open) << "hiding alone does not let the window open";
  backend.show_window();
  window.join();
  EXPECT_TRUE(backend.visible_wish());
}

TEST_F(WindowBackendTest, CentringWaitsForTheWindowThenAsksOnce) {
  const std::uint32_t before = backend.centre_requests();
  std::atomic<bool> returned{false};
  Waiter program([&] {
    backend.centre_window();
    returned = true;
  });
  ASSERT_TRUE(program.asleep());  // between two looks for the window
  EXPECT_FALSE(returned) << "centred before the window existed";
  EXPECT_EQ(backend.centre_requests(), before);
  backend.window_opened();
  program.join();
  EXPECT_EQ(backend.centre_requests(), before + 1);
}

TEST_F(WindowBackendTest, PauseHoldsUntilTheNextKeyWhichTheGameNeverGets) {
  backend.pause_key();
  EXPECT_TRUE(pause_requested());
  backend.special_key(GLUT_KEY_SHIFT_L);  // a modifier alone is no key and ends nothing
  EXPECT_TRUE(pause_requested());
  backend.character_typed('p');
  EXPECT_FALSE(pause_requested());
  EXPECT_TRUE(key_buffer().empty());
  backend.character_typed('q');
  EXPECT_EQ(key_buffer().pop(), (Key{'q', false}));
}

TEST_F(WindowBackendTest, PauseWhileABoxIsUpGoesToTheBoxAndIsLost) {
  std::optional<bool> answer;
  std::thread program = ask_box(answer, "Unhandled Error #53", "x");
  backend.pause_key();
  EXPECT_FALSE(pause_requested());
  backend.character_typed('y');
  program.join();
  EXPECT_EQ(answer, true);
}

TEST_F(WindowBackendTest, CentringGoesAheadOnceTheWindowIsCreated) {
  const std::uint32_t before = backend.centre_requests();
  std::thread program([&] { backend.centre_window(); });
  backend.window_created();  // before its drawing is ready
  program.join();
  EXPECT_EQ(backend.centre_requests(), before + 1);
  EXPECT_FALSE(backend.window_is_open());
}

// The stop request lasts for the rest of the process: each case runs in a child of its own.
class WindowBackendStop : public WindowBackendTest {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(WindowBackendStop, AStopAnswersAnOpenBoxNo) {
  EXPECT_EXIT(
      {
        std::optional<bool> answer;
        std::thread program = ask_box(answer, "Unhandled Error #53", "x");
        backend.stop();
        program.join();
        std::_Exit(answer == false ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// As with a key, the stop wakes the wait (exit status 1: it was left to the end of its slice;
// 2: the program thread never blocked).
TEST_F(WindowBackendStop, AStopWakesAKeyWaitAndEndsTheWaitForTheWindow) {
  EXPECT_EXIT(
      {
        WindowBackend waking([] {}, kHangBound);
        Waiter program([&] {
          waking.wait_for_key();
          waking.centre_window();  // the window never comes: returns on the stop
        });
        if (!program.asleep()) std::_Exit(2);
        waking.stop();
        program.join();
        std::_Exit(program.took() < kHangBound ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowBackendStop, AltF4IsAStopEvenWhileABoxIsUpAndNoKey) {
  EXPECT_EXIT(
      {
        std::optional<bool> answer;
        std::thread program = ask_box(answer, "Unhandled Error #53", "x");
        backend.special_key(GLUT_KEY_F4, GLUT_ACTIVE_ALT);
        program.join();
        std::_Exit(answer == false && stop_requested() && key_buffer().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace zelkor::console::window
