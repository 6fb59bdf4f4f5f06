#pragma once

// A backend for flow tests that must see more than the end of a run: it keeps a copy of the
// page at every counted wait (a status line, the credits), and it can hold keys back until the
// script has run out, as keys pressed only after the program has asked for them, or ask a
// player for them then. The rest is left to the headless backend of the run.

#include <functional>
#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/screen.h"
#include "support/headless_console.h"

namespace zelkor::testing {

class WatchingBackend final : public console::Backend {
 public:
  explicit WatchingBackend(HeadlessConsole& run) : run_(run), inner_(run.backend) {
    console::set_backend(*this);
  }
  ~WatchingBackend() override { console::set_backend(inner_); }

  // The page as it stood at each counted wait, in order.
  std::vector<console::TextPage> pages;
  // Keys pressed once every key of the script has been taken.
  std::string keys_after_script;
  // Called at every counted wait, to look at the program state there.
  std::function<void()> at_wait;
  // Asked for keys whenever the program waits with the script used up; none ends the run.
  std::function<std::string(const console::TextPage&)> player;

  void hide_window() override { inner_.hide_window(); }
  void show_window() override { inner_.show_window(); }
  void centre_window() override { inner_.centre_window(); }
  void wait_for_key() override {
    if (inner_.script.empty() && !keys_after_script.empty()) {
      inner_.type(keys_after_script);
      keys_after_script.clear();
    }
    if (inner_.script.empty() && player) inner_.type(player(run_.page()));
    inner_.wait_for_key();
  }
  bool runtime_error_box(std::string_view caption, std::string_view text) override {
    return inner_.runtime_error_box(caption, text);
  }
  void critical_error_box(std::string_view caption, std::string_view text) override {
    inner_.critical_error_box(caption, text);
  }
  [[noreturn]] void park_program_thread() override { inner_.park_program_thread(); }
  console::Clock& clock() override { return inner_.clock(); }
  std::uint64_t counted_wait_passes(std::uint64_t passes) override {
    pages.push_back(run_.page());
    if (at_wait) at_wait();
    return inner_.counted_wait_passes(passes);
  }

 private:
  HeadlessConsole& run_;
  console::HeadlessBackend& inner_;
};

}  // namespace zelkor::testing
