// The real program's process around a program thread that shows its window, says so and
// then waits in a system call that never returns (a read from a pipe nobody writes to), so
// that it never reaches another checkpoint.
#include <unistd.h>

#include "console/backend.h"
#include "console/screen.h"
#include "console/window/windowed_process.h"

namespace {

void wait_in_a_read() {
  zelkor::console::backend().show_window();
  zelkor::console::set_screen_mode(11);
  zelkor::console::backend().centre_window();  // all on the screen, so the test can read it
  zelkor::console::print_text("WAITING IN READ", true);
  int ends[2];
  if (pipe(ends) != 0) return;
  for (;;) {
    char byte = 0;
    (void)!read(ends[0], &byte, 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  zelkor::console::window::run_windowed_process(argc, argv, wait_in_a_read);
}
