#pragma once

// A fresh console on the headless backend, as at process start: the platform and the program
// state reset, scripted keys in, the page and the program state out. When it goes, the
// console is reset again (every file closed, the errors that closing raised forgotten) and an
// idle backend takes the place of its own, so that nothing after it draws on a dead one.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/headless_backend.h"
#include "console/text_page.h"
#include "support/temp_folder.h"

namespace zelkor::testing {

class HeadlessConsole {
 public:
  HeadlessConsole();
  ~HeadlessConsole();
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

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

  // The pending error number (0 for none); its box is shown and answered Yes.
  int take_error();

  static console::TextPage page();
  static std::string row(int r) { return page().row_text(r); }
  // Every row of the page, joined with line ends (for failure messages).
  static std::string screen();

  console::HeadlessBackend backend;
};

namespace detail {
// A base of its own, so that the folder is made before the console and removed after it.
struct InFreshFolder {
  TempFolder folder;
};
}  // namespace detail

// The fixture of tests that work on the console directly: a fresh console in a fresh current
// folder of its own.
class HeadlessConsoleTest : public ::testing::Test,
                            protected detail::InFreshFolder,
                            public HeadlessConsole {};

}  // namespace zelkor::testing
