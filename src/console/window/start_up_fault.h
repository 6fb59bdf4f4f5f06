#pragma once

// A fatal signal while the window is being set up (in the window system's libraries or the
// graphics driver, as under a tight memory, stack or thread limit) would end the process
// silently. Until the window shows its first frame, such a signal ends the process with one
// line on stderr saying the window could not be provided, and status 1. The handler runs on
// an alternate stack, so a stack overflow is told as well.

#include <cstddef>

namespace zelkor::console::window {

// The stack every thread of the process gets, the system's usual one; a shell limit below it
// is named when the start-up fails.
inline constexpr std::size_t kUsualStack = 8 * 1024 * 1024;

// The window thread, first thing: the alternate stack is the calling thread's. `window_up` is asked
// in the handler: once it holds, the signal goes on to the handling it had before (the default, or
// a sanitizer's report).
void guard_window_start_up(bool (*window_up)());

}  // namespace zelkor::console::window
