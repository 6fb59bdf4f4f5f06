#pragma once

// A backend for flow tests that must see the screen while the program pauses (a status line,
// the credits): it keeps a copy of the page at every counted wait and leaves the rest to the
// headless backend of the run.

#include <string>
#include <vector>

#include "console/headless_backend.h"
#include "console/screen.h"
#include "support/headless_run.h"

namespace zelkor::testing {

class PageAtWaits final : public console::Backend {
 public:
  explicit PageAtWaits(HeadlessRun& run) : run_(run), inner_(run.backend) {
    console::set_backend(*this);
  }
  ~PageAtWaits() override { console::set_backend(inner_); }

  // The page as it stood at each counted wait, in order.
  std::vector<console::TextPage> pages;

  void hide_window() override { inner_.hide_window(); }
  void show_window() override { inner_.show_window(); }
  void centre_window() override { inner_.centre_window(); }
  void wait_for_key() override { inner_.wait_for_key(); }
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
    return inner_.counted_wait_passes(passes);
  }

 private:
  HeadlessRun& run_;
  console::HeadlessBackend& inner_;
};

}  // namespace zelkor::testing
