#pragma once

// The keys freeglut drops (Pause, and Pause with Control, which is Break), seen through a
// second connection to the X server that asks for the key presses of the game's own window.
// X lets several clients select key presses on one window, so freeglut still gets every key.
// Window thread only.

#include <functional>
#include <string>

#include "console/window/key_translation.h"

struct _XDisplay;

namespace zelkor::console::window {

class KeyWatch {
 public:
  KeyWatch() = default;
  ~KeyWatch();
  KeyWatch(const KeyWatch&) = delete;
  KeyWatch& operator=(const KeyWatch&) = delete;

  // Aims at the window of the current GLX context, on the display it belongs to. The
  // connection is made at the first take, off the way to the first frame.
  void aim_at_current_window();
  // Hands every command among the key presses that arrived since the last call to `act`,
  // in the order they were pressed. Takes no time when none arrived. Without a connection
  // (none could be made) the game runs without these keys.
  void take(const std::function<void(KeyCommand)>& act);

 private:
  void connect();

  std::string display_name_;
  unsigned long window_ = 0;
  bool connect_tried_ = false;
  _XDisplay* display_ = nullptr;
};

}  // namespace zelkor::console::window
