#pragma once

// A private X server for one test: Xvfb on a display number it picks itself, with a
// 1024 by 768 screen and no window manager, and a connection of the test to it (to find,
// capture and close the program's window).

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "support/child_process.h"

namespace zelkor::e2e {

class XServer {
 public:
  static constexpr int kScreenWidth = 1024;
  static constexpr int kScreenHeight = 768;

  // Starts Xvfb and waits (with a deadline) until it takes connections.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", for DISPLAY.
  const std::string& name() const { return name_; }
  Display* display() const { return display_; }
  // Ends the server (the test's own connection first).
  void stop();

 private:
  std::string name_;
  std::unique_ptr<testing::ChildProcess> xvfb_;
  Display* display_ = nullptr;
};

}  // namespace zelkor::e2e
