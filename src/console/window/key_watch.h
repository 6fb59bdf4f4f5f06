#pragma once

// The keys freeglut drops (Pause, and Pause with Control, which is Break), seen through a
// second connection to the X server that asks for the key presses of the game's own window.
// X lets several clients select key presses on one window, so freeglut still gets every key.
// Window thread only.

#include <functional>

#include "console/window/key_translation.h"

struct _XDisplay;

namespace zelkor::console::window {

class KeyWatch {
 public:
  KeyWatch() = default;
  ~KeyWatch();
  KeyWatch(const KeyWatch&) = delete;
  KeyWatch& operator=(const KeyWatch&) = delete;

  // Watches the window of the current GLX context, on the display it belongs to. False when
  // no connection could be made: the game then runs without these keys.
  bool watch_current_window();
  // Hands every command among the key presses that arrived since the last call to `act`,
  // in the order they were pressed. Takes no time when none arrived.
  void take(const std::function<void(KeyCommand)>& act);

 private:
  _XDisplay* display_ = nullptr;
};

}  // namespace zelkor::console::window
