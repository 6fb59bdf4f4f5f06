#pragma once

// The program's lifetime rules: the statement checkpoint that the game passes between its
// statements, stop and pause requests, the runtime error raised by a failing service and its
// box, the end of the program and the restart.

#include <atomic>
#include <source_location>
#include <string_view>

namespace zelkor::console {

namespace detail {
// Set whenever a stop, a pause or an error is pending; one relaxed load tests it.
extern std::atomic<bool> events_pending;
void handle_events(unsigned statement_line);
}  // namespace detail

// The statement checkpoint: cheap unless something is pending. The line of the call names
// the statement just finished in an error box.
inline void check_events(std::source_location where = std::source_location::current()) {
  if (detail::events_pending.load(std::memory_order_relaxed)) [[unlikely]] {
    detail::handle_events(where.line());
  }
}

// Any thread: the window was closed (or Alt+F4, Ctrl+Break): the program thread stops at its
// next checkpoint.
void request_stop();
bool stop_requested();
// Any thread: hold the program at its next checkpoint until a key comes.
void request_pause();

// Program thread: records error n unless one is pending. The caller skips the rest of its
// statement; the box comes at the next checkpoint.
void raise_error(int number);
bool error_pending();
int pending_error();
// The message of a runtime error number ("Overflow", "File not found", ...).
std::string_view error_message(int number);

// "Critical Error #" boxes: an OK box, then the process ends with status 0.
[[noreturn]] void out_of_memory();

// Closes every file, shows "Press any key to continue" on row 30, discards waiting keys and
// ends the process after the next key.
[[noreturn]] void end_program();
// The platform part of a restart: the 80 by 25 grey page, the generator's first state, the
// key buffer emptied, every file closed, no request pending. The game then clears its state.
void reset_for_restart();

// The next key from the key buffer, waiting for one with the checkpoint between looks.
struct Key;
Key read_key();

}  // namespace zelkor::console
