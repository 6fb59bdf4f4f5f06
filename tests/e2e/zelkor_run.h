#pragma once

// One run of the real zelkor program in a private X server: the binary is copied into a
// fresh folder (its learning files land there), started with DISPLAY set, and driven as a
// person would: keys typed with xdotool, the window read back from its pixels, closed as a
// window manager closes it. Every wait has a deadline; the program is killed at the end.

#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen_text.h"
#include "support/child_process.h"
#include "support/whole_file.h"
#include "window_image.h"
#include "x_server.h"

namespace zelkor::e2e {

// Only a hang reaches it: a busy CI machine of two cores draws with a software renderer, and
// under the sanitizers.
constexpr auto kDeadline = std::chrono::seconds(120);

// How a run is started, where the usual start does not do.
struct Launch {
  std::string display;  // when set, this display name instead of the test's server
  // Words before the program's path, such as {"prlimit", "--stack=16384", "--"}.
  std::vector<std::string> command;
  // Copied into the run's folder (which any user may enter) and started from "/".
  std::string binary = ZELKOR_BINARY;
  // When set, started as this path from `start_folder` instead of the copy.
  std::string program;
  std::string start_folder = "/";        // "" for the test's own current folder
  std::vector<std::string> environment;  // "NAME=value", besides DISPLAY
};

class ZelkorRun {
 public:
  // Starts the program on `x`; with `display` set, on that display name instead.
  explicit ZelkorRun(XServer& x);
  ZelkorRun(XServer& x, const std::string& display);
  ZelkorRun(XServer& x, const Launch& launch);
  ~ZelkorRun();
  ZelkorRun(const ZelkorRun&) = delete;
  ZelkorRun& operator=(const ZelkorRun&) = delete;

  // The program's window once it is shown (waits for it).
  Window window();
  // Position and size of the window on the screen.
  XWindowAttributes geometry();
  ScreenText screen();
  // Reads the window until `done` holds; throws with the last screen when the deadline
  // passes first.
  ScreenText wait_for(const std::function<bool(const ScreenText&)>& done, const std::string& what);
  ScreenText wait_for_text(int row, const std::string& text);

  // Keys, as typed on the keyboard: `type` for characters, `key` for a key name
  // ("Return", "Escape", "BackSpace").
  void type(const std::string& text);
  void key(const std::string& name);
  // A left click in the middle of the cell at row, column (1-based).
  void click(int row, int column);
  // The window manager's close (WM_DELETE_WINDOW), as the close button and Alt+F4 send it.
  void close_window();
  void send_signal(int signal) { process_->send_signal(signal); }

  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = kDeadline) {
    return process_->wait_for_exit(timeout);
  }
  bool running() { return process_->running(); }
  const std::string& folder() const { return folder_; }
  std::string error_output() const { return testing::read_file(folder_ + "/stderr.txt"); }

 private:
  XServer& x_;
  std::string folder_;
  std::string display_;
  std::unique_ptr<testing::ChildProcess> process_;
  Window window_ = 0;
  std::unique_ptr<WindowImage> image_;  // made at the first look
};

}  // namespace zelkor::e2e
