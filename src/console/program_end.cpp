/*
 * Runs the program thread from start to end. run_program_thread records which thread it is, sets
 * memory aside and routes failed allocations to the out-of-memory box. Every way out ends in park,
 * which closes files before the backend stops the thread.
 */
#include "console/program_end.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "console/backend.h"
#include "console/files/files.h"
#include "console/key_buffer.h"
#include "console/out_of_memory.h"
#include "console/random.h"
#include "console/requests.h"
#include "console/screen.h"

namespace zelkor::console {

namespace {
// Unset until run_program_thread runs; then the thread that parks.
std::atomic<std::thread::id> program_thread{};
}  // namespace

void detail::park() {
  close_all_files();
  backend().park_program_thread();
  std::_Exit(0);  // a backend that came back from parking: end all the same
}

bool detail::on_program_thread_or_none() {
  const std::thread::id program = program_thread.load();
  // Before any program thread is marked, every thread counts, so out_of_memory parks rather than
  // exiting directly.
  return program == std::thread::id() || program == std::this_thread::get_id();
}

void detail::forget_program_thread() {
  program_thread.store(std::thread::id());
}

void run_program_thread(void (*program)()) {
  program_thread.store(std::this_thread::get_id());
  detail::keep_memory_reserve();
  std::set_new_handler([] { out_of_memory(); });
  try {
    program();
  } catch (const std::bad_alloc&) {
    out_of_memory();
  }
  detail::park();
}

void end_program() {
  close_all_files();
  edit_page([](TextPage& p) {
    p.set_text_window(p.rows(), p.rows());
    p.new_line();
    p.print_text("Press any key to continue", false);
  });
  key_buffer().discard_all();
  while (!key_buffer().pop() && !stop_requested()) backend().wait_for_key();
  detail::park();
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
