#pragma once

// The window thread: the freeglut window, its event loop and callbacks. It makes every
// freeglut and OpenGL call of the program. Frames are composed on a 16 ms timer that
// redraws only when the page, the box or the window changed, so a window waiting at a
// prompt costs next to nothing.

#include <string>

#include "console/window/window_backend.h"

namespace zelkor::console::window {

// Called on a failure of the window system; does not return.
using WindowFailure = void (*)(const std::string& why);

// Runs on the thread that called glutInit: waits until the window may open, opens it and
// runs the event loop. Returns once the window has been closed.
void run_window(WindowBackend& backend, WindowFailure fail);

// Any thread, a signal handler too: the window has shown its first frame.
bool first_frame_shown();

}  // namespace zelkor::console::window
