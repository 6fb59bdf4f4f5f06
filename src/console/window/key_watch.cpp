/*
 * Opens its own X connection at the first take and drains the key presses of the game window
 * there, passing only Pause and Break on as commands. aim_at_current_window must run while the
 * window's GLX context is current, before the first take.
 */
#include "console/window/key_watch.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zelkor::console::window {

KeyWatch::~KeyWatch() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

void KeyWatch::aim_at_current_window() {
  Display* game_display = glXGetCurrentDisplay();
  if (game_display == nullptr) return;
  display_name_ = DisplayString(game_display);
  window_ = glXGetCurrentDrawable();
}

void KeyWatch::connect() {
  connect_tried_ = true;
  // connect_tried_ is set first, so a missing window or a failed XOpenDisplay is tried only once,
  // not on every take.
  if (window_ == 0) return;
  display_ = XOpenDisplay(display_name_.c_str());
  if (display_ == nullptr) return;
  XSelectInput(display_, window_, KeyPressMask);
  XFlush(display_);
}

void KeyWatch::take(const std::function<void(KeyCommand)>& act) {
  if (!connect_tried_) connect();
  if (display_ == nullptr) return;
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != KeyPress) continue;
    KeySym keysym = NoSymbol;
    char text[8];
    XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
    const KeyCommand command = command_from_x_key(keysym, event.xkey.state);
    if (command != KeyCommand::none) act(command);
  }
}

}  // namespace zelkor::console::window
