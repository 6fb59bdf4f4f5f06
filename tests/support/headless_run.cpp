/*
 * Binds a fresh console and program state to this object's headless backend for its lifetime, and
 * reads the page back as text rows. On destruction the console is reset again and given a static
 * idle backend, which outlives every run.
 */
#include "support/headless_run.h"

#include "console/key_buffer.h"
#include "console/lifetime.h"
#include "console/screen.h"
#include "game/flow.h"
#include "state/program_state.h"

namespace zelkor::testing {

HeadlessRun::HeadlessRun() {
  // Tests do not count to a billion; they check the waits asked for instead.
  backend.wait_pass_cap = 1000;
  console::set_backend(backend);
  console::reset_console();
  clear_program_state();
}

HeadlessRun::~HeadlessRun() {
  console::reset_console();
  static console::HeadlessBackend idle;
  console::set_backend(idle);
}

console::HeadlessRunEnded::Why HeadlessRun::run() {
  return run([] { run_program(); });
}

console::TextPage HeadlessRun::page() const {
  return console::snapshot_page().page;
}

std::string HeadlessRun::screen() const {
  const console::TextPage p = page();
  std::string all;
  // Rows are numbered from 1 to rows(), both included.
  for (int r = 1; r <= p.rows(); ++r) {
    all += p.row_text(r);
    all += '\n';
  }
  return all;
}

}  // namespace zelkor::testing
