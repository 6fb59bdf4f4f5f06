#pragma once

// The backend of the tests: keys come from a script, the page is read directly, the clock is
// set by hand (a sleep advances it), and the error boxes take scripted answers. When the
// program would wait for a key the script does not have, or when it ends, the run stops with
// a HeadlessRunEnded exception that the test catches.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/key_buffer.h"

namespace zelkor::console {

struct HeadlessRunEnded {
  enum class Why { ScriptEnded, Parked } why;
};

class ManualClock final : public Clock {
 public:
  double start_seconds_of_day() override { return start_seconds; }
  std::int64_t milliseconds_since_start() override { return milliseconds; }
  void sleep_milliseconds(int ms) override {
    milliseconds += ms;
    slept_milliseconds += ms;
    sleeps.push_back(ms);
  }

  double start_seconds = 0;
  std::int64_t milliseconds = 0;
  std::int64_t slept_milliseconds = 0;
  // Every sleep, in order.
  std::vector<int> sleeps;
};

class HeadlessBackend final : public Backend {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };

  // Script keys: every byte of `keys` becomes one key ('\r' is Enter, '\b' Backspace).
  void type(std::string_view keys);
  void type_key(Key key) { script.push_back(key); }
  // Answers for the next runtime error boxes, in order; with none left the answer is No.
  std::vector<bool> box_answers;

  void hide_window() override { window_calls.push_back("hide"); }
  void show_window() override { window_calls.push_back("show"); }
  void centre_window() override { window_calls.push_back("centre"); }
  // Presses the script's keys, as many as the key buffer takes; with no key left in the
  // script the run ends (HeadlessRunEnded::Why::ScriptEnded).
  void wait_for_key() override;
  bool runtime_error_box(std::string_view caption, std::string_view text) override;
  void critical_error_box(std::string_view caption, std::string_view text) override;
  [[noreturn]] void park_program_thread() override;
  Clock& clock() override { return manual_clock; }
  std::uint64_t counted_wait_passes(std::uint64_t passes) override {
    counted_waits.push_back(passes);
    return passes < wait_pass_cap ? passes : wait_pass_cap;
  }

  std::deque<Key> script;
  std::vector<std::string> window_calls;
  std::vector<Box> boxes_shown;
  ManualClock manual_clock;
  // Every counted wait asked for, in order, and the most passes one really makes.
  std::vector<std::uint64_t> counted_waits;
  std::uint64_t wait_pass_cap = ~std::uint64_t{0};

 private:
  std::size_t runtime_boxes_answered_ = 0;
};

}  // namespace zelkor::console
