#include "support/headless_console.h"

#include "console/backend.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/flow.h"
#include "state/program_state.h"

namespace zelkor::testing {

HeadlessConsole::HeadlessConsole() {
  // Tests do not count to a billion; they check the waits asked for instead.
  backend.wait_pass_cap = 1000;
  console::set_backend(backend);
  // The platform first, then the program's own state, as a restart does.
  console::reset_console();
  clear_program_state();
}

HeadlessConsole::~HeadlessConsole() {
  console::reset_console();
  static console::HeadlessBackend idle;
  console::set_backend(idle);
}

console::HeadlessRunEnded::Why HeadlessConsole::run() {
  return run([] { run_program(); });
}

int HeadlessConsole::take_error() {
  const int number = console::pending_error();
  if (number != 0) {
    backend.box_answers.resize(backend.boxes_shown.size() + 1, true);
    console::checkpoint();
  }
  return number;
}

console::TextPage HeadlessConsole::page() {
  return console::snapshot_page().page;
}

std::string HeadlessConsole::screen() {
  const console::TextPage p = page();
  std::string all;
  for (int r = 1; r <= p.rows(); ++r) {
    all += p.row_text(r);
    all += '\n';
  }
  return all;
}

}  // namespace zelkor::testing
