#include "console/window/key_watch.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zelkor::console::window {

KeyWatch::~KeyWatch() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

bool KeyWatch::watch_current_window() {
  Display* game_display = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  if (game_display == nullptr || window == 0) return false;
  display_ = XOpenDisplay(DisplayString(game_display));
  if (display_ == nullptr) return false;
  XSelectInput(display_, window, KeyPressMask);
  XFlush(display_);
  return true;
}

void KeyWatch::take(const std::function<void(KeyCommand)>& act) {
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
