#pragma once

// The process of the real program and its threads. The main thread only starts the window
// thread, which enters the program's folder, connects to the window system and runs the
// window; the program runs on a program thread of its own; a housekeeping thread turns SIGINT and
// SIGTERM into a stop request (as Ctrl+Break is in the window) and performs the orderly exit: once
// the program thread has parked it closes every file and ends the process, so no destructor ever
// runs under a live program thread. After a stop request it waits a second at most: a program
// thread held in a system call does not keep the process alive.

namespace zelkor::console::window {

// Never returns. The process ends with status 0, or 1 (with one line on stderr) when the
// window cannot be provided or the program's folder cannot be found.
[[noreturn]] void run_windowed_process(int argc, char** argv, void (*program)());

}  // namespace zelkor::console::window
