#pragma once

// The backend of the real program. It is the meeting point of the program thread and the
// window thread: the program thread's window requests, key waits and error boxes are
// recorded here, and the window thread carries them out, feeds keys in and answers boxes.
// Every freeglut call stays on the window thread; this class makes none.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "console/backend.h"
#include "console/window/error_box.h"
#include "console/window/frame.h"

namespace zelkor::console::window {

class WindowBackend final : public Backend {
 public:
  // `parked` runs on the program thread once it has stopped for good; it hands the end of
  // the process to another thread. A key wait ends at least once a `key_wait_slice`, so that
  // the program thread looks at its checkpoint (tests lengthen it to tell a wake-up apart).
  explicit WindowBackend(std::function<void()> parked,
                         std::chrono::milliseconds key_wait_slice = std::chrono::milliseconds(100))
      : parked_(std::move(parked)), key_wait_slice_(key_wait_slice) {}

  // Program thread.
  void hide_window() override;
  void show_window() override;
  void centre_window() override;
  void wait_for_key() override;
  bool runtime_error_box(std::string_view caption, std::string_view text) override;
  void critical_error_box(std::string_view caption, std::string_view text) override;
  [[noreturn]] void park_program_thread() override;
  Clock& clock() override;

  // Any thread: the stop request (window closed, a signal); wakes a waiting program thread.
  void stop();

  // Window thread.
  // Blocks until the window may be created: show_window ran, or a box must be shown. The
  // calling thread is the window thread from then on.
  void wait_until_window_may_open();
  // The window exists: a centring request waiting for it goes ahead at once.
  void window_created();
  // The window and its drawing are ready: a failure from now on is no longer one of
  // providing the window (implies window_created).
  void window_opened();
  bool window_is_open() const { return window_open_.load(); }
  bool visible_wish() const { return visible_wish_.load(); }
  // Counts the centring requests; the window thread centres once for each new count.
  std::uint32_t centre_requests() const { return centre_requests_.load(); }
  // A key of the window: into the key buffer, or to the box while one is up.
  void character_typed(unsigned char character);
  // `glut_modifiers` as glutGetModifiers() gives them; Alt+F4 is a stop request, no key.
  void special_key(int glut_key, int glut_modifiers = 0);
  // The Pause key: holds the program at its next checkpoint until the next key press. A box
  // that is up takes it as it takes every key, and nothing comes of it.
  void pause_key();
  // A left click on the cell at row, column of a frame of `rows` rows.
  void clicked(int rows, int row, int column);
  // Changes whenever a box appears, changes its focus or goes.
  std::uint64_t box_version() const { return box_version_.load(); }
  // Draws the box that is up, if any, over the frame.
  void draw_box(Frame& frame);

 private:
  bool show_box(ErrorBox::Kind kind, std::string_view caption, std::string_view text);
  void answer_box(bool answer);  // with mutex_ held
  void wake_program();

  std::function<void()> parked_;
  const std::chrono::milliseconds key_wait_slice_;

  std::mutex mutex_;
  std::condition_variable program_wakeup_;
  std::condition_variable window_may_open_;
  bool creation_allowed_ = false;   // guarded by mutex_
  bool window_created_ = false;     // guarded by mutex_
  std::optional<ErrorBox> box_;     // guarded by mutex_
  std::optional<bool> box_answer_;  // guarded by mutex_
  std::uint64_t wakeups_ = 0;       // guarded by mutex_: key presses and stops

  std::atomic<std::thread::id> window_thread_{};
  std::atomic<bool> window_open_{false};
  std::atomic<bool> visible_wish_{true};
  std::atomic<std::uint32_t> centre_requests_{0};
  std::atomic<std::uint64_t> box_version_{0};
};

}  // namespace zelkor::console::window
