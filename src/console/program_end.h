#pragma once

// The program thread from its start to its end: the run, the end message, parking, and the
// resets of a restart and of a fresh start.

namespace zelkor::console {

namespace detail {
// Closes every file and stops the program thread for good (the backend ends the process).
[[noreturn]] void park();
// True on the program thread, or on any thread before run_program_thread marked one.
bool on_program_thread_or_none();
// No program thread marked, as at process start (part of forget_requests).
void forget_program_thread();
}  // namespace detail

// The program thread's body: marks the calling thread as the program thread, installs the
// handler for exhausted memory and runs `program`; a std::bad_alloc that reaches this level
// ends in the "Out of memory" box as well.
[[noreturn]] void run_program_thread(void (*program)());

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

}  // namespace zelkor::console
