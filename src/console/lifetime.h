#pragma once

// The program's lifetime rules: the statement checkpoint that the game passes between its
// statements, stop and pause requests, the runtime error raised by a failing service and its
// box, exhausted memory, the end of the program and the restart.

#include <atomic>
#include <source_location>
#include <string_view>

#include "console/key_buffer.h"

namespace zelkor::console {

namespace detail {
// Set whenever a stop, a pause or an error is pending; one relaxed load tests it.
extern std::atomic<bool> events_pending;
void handle_events(unsigned statement_line);
// Forgets every request, error and the program thread; part of reset_console, which runs it
// last.
void forget_requests();
}  // namespace detail

// True when the next checkpoint has a stop, a pause or an error to handle.
inline bool events_waiting() {
  return detail::events_pending.load(std::memory_order_relaxed);
}

// The statement checkpoint: cheap unless something is pending. The line of the call names
// the statement just finished in an error box.
//
// The rule: the program passes a checkpoint after every statement of the game, and only
// there, so a stop, a pause or an error box never falls inside one (a record line is never
// cut). A statement is an assignment, one test, one printed line or prompt, one keyboard
// entry, one call of a service, one learning record written or read. A test checkpoints
// after it whatever its outcome, unless it leaves the block or the loop; a call of a game
// step whose own statements checkpoint needs none of its own. Every pass of the counted wait
// and every sleep of a delay checkpoints as well. A helper that runs one statement and its
// checkpoint takes the caller's std::source_location, so the box still names the statement.
inline void checkpoint(std::source_location where = std::source_location::current()) {
  if (detail::events_pending.load(std::memory_order_relaxed)) [[unlikely]] {
    detail::handle_events(where.line());
  }
}

// The program thread's body: marks the calling thread as the program thread, installs the
// handler for exhausted memory and runs `program`; a std::bad_alloc that reaches this level
// ends in the "Out of memory" box as well.
[[noreturn]] void run_program_thread(void (*program)());

// Any thread: the window was closed (or Alt+F4, Ctrl+Break): the program thread stops for
// good at its next checkpoint, or at once when it waits for a key.
void request_stop();
bool stop_requested();
// `listener` runs on the thread of the first stop request after it is set (the process uses
// it to bound the time the program thread may take to stop). It must not block.
void set_stop_listener(void (*listener)());
// Any thread: hold the program at its next checkpoint until the next key press.
void request_pause();
bool pause_requested();
// Window thread: a key press. While a pause is requested the key ends the pause and goes no
// further; else it joins the key buffer. False when the buffer was full and the key is lost.
bool press_key(Key key);

// Program thread: records error n unless one is pending. The caller skips the rest of its
// statement; the box comes at the next checkpoint.
void raise_error(int number);
bool error_pending();
int pending_error();
// The message of a runtime error number ("Overflow", "File not found", ...).
std::string_view error_message(int number);

// Any thread: the "Critical Error #7" box with "Out of memory", then the process ends with
// status 0 (on the program thread by parking it, so every file is closed first).
[[noreturn]] void out_of_memory();

// Closes every file, shows "Press any key to continue" at column 1 of row 30 (the screen
// above stays), discards waiting keys and ends the process after the next key.
[[noreturn]] void end_program();
// The platform part of a restart: the 80 by 25 grey page with its default text window, the
// generator's first state, the key buffer emptied, every file closed. The game then clears
// its own state. Stop and pause requests stay: they belong to the user, not to the run.
void reset_for_restart();
// The whole console layer as at process start: the restart's reset, then every request and
// error forgotten (in this order, so that an error a closing file raises is forgotten too).
// Tests and tools run many programs in one process; this is their one reset.
void reset_console();

// The next key from the key buffer (typed-ahead keys first), waiting for one; a stop request
// parks the program thread while it waits.
Key read_key();

}  // namespace zelkor::console
