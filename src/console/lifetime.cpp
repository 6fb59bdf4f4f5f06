#include "console/lifetime.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/backend.h"
#include "console/files.h"
#include "console/key_buffer.h"
#include "console/random.h"
#include "console/screen.h"

namespace zelkor::console {

namespace detail {
std::atomic<bool> events_pending{false};
}  // namespace detail

namespace {

std::atomic<bool> stop_flag{false};
std::atomic<bool> pause_flag{false};
// Written and read by the program thread only.
int error_number = 0;

void update_pending() {
  detail::events_pending.store(stop_flag.load() || pause_flag.load() || error_number != 0,
                               std::memory_order_relaxed);
}

[[noreturn]] void park() {
  close_all_files();
  backend().park_program_thread();
  std::_Exit(0);  // a backend that returned from parking: end all the same
}

void report_error(unsigned statement_line) {
  const int number = error_number;
  const std::string caption = "Unhandled Error #" + std::to_string(number);
  char text[256];
  std::snprintf(text, sizeof text, "Line: %u (in %s)\n%s%s", statement_line, "main module",
                std::string(error_message(number)).c_str(), "\nContinue?");
  const bool yes = backend().runtime_error_box(caption, text);
  error_number = 0;
  update_pending();
  if (!yes) park();
}

}  // namespace

void detail::handle_events(unsigned statement_line) {
  if (stop_flag.load()) park();
  while (pause_flag.exchange(false)) {
    update_pending();
    (void)read_key();
  }
  if (error_number != 0) report_error(statement_line);
  if (stop_flag.load()) park();
}

void request_stop() {
  stop_flag.store(true);
  detail::events_pending.store(true);
}

bool stop_requested() { return stop_flag.load(); }

void request_pause() {
  pause_flag.store(true);
  detail::events_pending.store(true);
}

void raise_error(int number) {
  if (error_number != 0) return;
  error_number = number;
  update_pending();
}

bool error_pending() { return error_number != 0; }
int pending_error() { return error_number; }

std::string_view error_message(int number) {
  switch (number) {
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 62:
      return "Input past end of file";
    case 70:
      return "Permission denied";
    case 75:
      return "Path/File access error";
    default:
      return "Unprintable error";
  }
}

void out_of_memory() {
  backend().critical_error_box("Critical Error #7", "Out of memory");
  park();
}

Key read_key() {
  for (;;) {
    if (auto key = key_buffer().pop()) return *key;
    backend().wait_for_key();
    if (stop_flag.load()) park();
  }
}

void end_program() {
  close_all_files();
  edit_page([](TextPage& p) {
    p.set_text_window(p.rows(), p.rows());
    p.new_line();
    p.print_text("Press any key to continue", false);
  });
  key_buffer().discard_all();
  for (;;) {
    if (key_buffer().pop()) break;
    backend().clock().sleep_milliseconds(100);
    if (stop_flag.load()) break;
  }
  park();
}

void reset_for_restart() {
  set_screen_mode(0);
  random_state = kInitialRandomState;
  key_buffer().discard_all();
  close_all_files();
  pause_flag.store(false);
  error_number = 0;
  update_pending();
}

}  // namespace zelkor::console
