#pragma once

// A whole program run on the headless backend: scripted keys in, the page and the program
// state out. Each HeadlessRun starts from a fresh platform and program state, as a process
// start does.

#include <string>
#include <string_view>

#include "console/headless_backend.h"
#include "console/text_page.h"

namespace zelkor::testing {

class HeadlessRun {
 public:
  HeadlessRun();
  ~HeadlessRun();
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Keys for the run ('\r' is Enter).
  void type(std::string_view keys) { backend.type(keys); }
  // Runs run_program until the script runs out or the program ends.
  console::HeadlessRunEnded::Why run();
  // Runs any piece of program code the same way.
  template <class F>
  console::HeadlessRunEnded::Why run(F&& f) {
    try {
      f();
    } catch (const console::HeadlessRunEnded& ended) {
      return ended.why;
    }
    return console::HeadlessRunEnded::Why::ScriptEnded;
  }

  console::TextPage page() const;
  std::string row(int r) const { return page().row_text(r); }
  // Every row of the page, joined with line ends (for failure messages).
  std::string screen() const;

  console::HeadlessBackend backend;
};

}  // namespace zelkor::testing
