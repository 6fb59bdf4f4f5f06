#include "console/lifetime.h"

#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "console/backend.h"
#include "console/files.h"
#include "console/random.h"
#include "console/screen.h"

namespace zelkor::console {

namespace detail {
std::atomic<bool> events_pending{false};
}  // namespace detail

namespace {

std::atomic<bool> stop_flag{false};
std::atomic<void (*)()> stop_listener{nullptr};
std::atomic<bool> pause_flag{false};
// Raised, shown and cleared by the program thread only.
int error_number = 0;
// Unset until run_program_thread runs; then the thread that parks.
std::atomic<std::thread::id> program_thread{};
// Given back when memory runs out, so that the box can still be shown.
std::atomic<char*> memory_reserve{nullptr};
constexpr std::size_t kMemoryReserve = 64 * 1024;

// Cleared first and set again when anything is left, so that a request another thread makes
// meanwhile is never lost.
void update_pending() {
  detail::events_pending.store(false);
  if (stop_flag.load() || pause_flag.load() || error_number != 0) {
    detail::events_pending.store(true);
  }
}

[[noreturn]] void park() {
  close_all_files();
  backend().park_program_thread();
  std::_Exit(0);  // a backend that came back from parking: end all the same
}

void report_error(unsigned statement_line) {
  const int number = error_number;
  const std::string caption = "Unhandled Error #" + std::to_string(number);
  const std::string text = "Line: " + std::to_string(statement_line) + " (in main module)\n" +
                           std::string(error_message(number)) + "\nContinue?";
  const bool yes = backend().runtime_error_box(caption, text);
  error_number = 0;
  update_pending();
  if (!yes) {
    request_stop();
    park();
  }
}

}  // namespace

void detail::handle_events(unsigned statement_line) {
  if (stop_flag.load()) park();
  while (pause_flag.load()) {
    backend().wait_for_key();
    if (stop_flag.load()) park();
  }
  update_pending();
  if (error_number != 0) report_error(statement_line);
}

void detail::forget_requests() {
  stop_flag.store(false);
  pause_flag.store(false);
  error_number = 0;
  program_thread.store(std::thread::id());
  update_pending();
}

void run_program_thread(void (*program)()) {
  program_thread.store(std::this_thread::get_id());
  if (memory_reserve.load() == nullptr) memory_reserve.store(new char[kMemoryReserve]);
  std::set_new_handler([] { out_of_memory(); });
  try {
    program();
  } catch (const std::bad_alloc&) {
    out_of_memory();
  }
  park();
}

void request_stop() {
  const bool first = !stop_flag.exchange(true);
  detail::events_pending.store(true);
  if (const auto listener = stop_listener.load(); first && listener != nullptr) listener();
}

void set_stop_listener(void (*listener)()) {
  stop_listener.store(listener);
}

bool stop_requested() {
  return stop_flag.load();
}

void request_pause() {
  pause_flag.store(true);
  detail::events_pending.store(true);
}

bool pause_requested() {
  return pause_flag.load();
}

bool press_key(Key key) {
  if (pause_flag.exchange(false)) return true;
  return key_buffer().push(key);
}

void raise_error(int number) {
  if (error_number != 0) return;
  error_number = number;
  detail::events_pending.store(true);
}

bool error_pending() {
  return error_number != 0;
}
int pending_error() {
  return error_number;
}

std::string_view error_message(int number) {
  switch (number) {
    case 5:
      return "Illegal function call";
    case 6:
      return "Overflow";
    case 7:
      return "Out of memory";
    case 11:
      return "Division by zero";
    case 52:
      return "Bad file name or number";
    case 53:
      return "File not found";
    case 54:
      return "Bad file mode";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 64:
      return "Bad file name";
    case 67:
      return "Too many files";
    case 70:
      return "Permission denied";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    default:
      return "Unprintable error";
  }
}

void out_of_memory() {
  // A second call on the same thread means the box itself found no memory: just end.
  thread_local bool inside = false;
  if (inside) std::_Exit(0);
  struct Inside {
    Inside() { inside = true; }
    ~Inside() { inside = false; }
  } guard;
  delete[] memory_reserve.exchange(nullptr);
  backend().critical_error_box("Critical Error #7", "Out of memory");
  const std::thread::id program = program_thread.load();
  if (program == std::thread::id() || program == std::this_thread::get_id()) park();
  // Another thread cannot close the program thread's files under it; every record line is a
  // single write, so ending here cuts none.
  std::_Exit(0);
}

Key read_key() {
  for (;;) {
    if (auto key = key_buffer().pop()) return *key;
    if (stop_flag.load()) park();
    backend().wait_for_key();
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
  while (!key_buffer().pop() && !stop_flag.load()) backend().wait_for_key();
  park();
}

void reset_for_restart() {
  set_screen_mode(0);
  random_state = kInitialRandomState;
  key_buffer().discard_all();
  close_all_files();
}

void reset_console() {
  reset_for_restart();
  detail::forget_requests();
}

}  // namespace zelkor::console
