#pragma once

// Stop and pause requests, made by any thread and taken by the program thread at its next
// checkpoint, and the key press that ends a pause.

#include "console/key_buffer.h"

namespace zelkor::console {

namespace detail {
// Forgets every request, error and the program thread; part of reset_console, which runs it
// last.
void forget_requests();
}  // namespace detail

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

}  // namespace zelkor::console
