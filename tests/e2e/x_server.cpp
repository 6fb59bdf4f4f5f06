/*
 * Starts Xvfb as a child process with -displayfd set to a pipe's write end. Xvfb writes its
 * display number and a newline there once it is ready. The constructor reads that number under a
 * deadline, prefixes ':' and opens the test's own connection. stop() closes that connection before
 * the child is let go; it nulls the display and resets the pointer, so the destructor's second
 * call does nothing.
 */
#include "x_server.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace zelkor::e2e {

namespace {

// Only a hang reaches it, on a busy machine too.
constexpr auto kStartDeadline = std::chrono::seconds(120);

// Reads the display number Xvfb writes once it is ready.
std::string read_display_number(int fd) {
  // Reads one byte at a time until a newline arrives; poll waits only as long as the deadline
  // leaves.
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not start in time");
    pollfd p{fd, POLLIN, 0};
    // A timed-out or interrupted poll loops back to the deadline check.
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char c = 0;
    // A read of 0 bytes means every write end is closed, which is the case only once Xvfb has
    // ended, because the parent closes its own copy right after the start.
    if (read(fd, &c, 1) != 1) throw std::runtime_error("Xvfb ended at start (is xvfb installed?)");
    number += c;
  }
  number.pop_back();
  return number;
}

}  // namespace

XServer::XServer() {
  int ready[2];
  // Not close-on-exec: Xvfb inherits the write end.
  if (pipe(ready) != 0) throw std::runtime_error("pipe");
  // "1024x768x24": the screen size with 24-bit depth.
  const std::string screen =
      std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
  try {
    xvfb_ = std::make_unique<testing::ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                 screen, "-nolisten", "tcp", "-noreset"},
        "", std::vector<std::string>{}, "/dev/null");
  } catch (...) {
    close(ready[0]);
    close(ready[1]);
    throw std::runtime_error("cannot start Xvfb: run scripts/install-deps.sh test");
  }
  // Without this close, an Xvfb that dies early would never produce end of file, and the read
  // would wait out the whole deadline.
  close(ready[1]);
  try {
    name_ = read_display_number(ready[0]);
    name_.insert(name_.begin(), ':');
  } catch (...) {
    close(ready[0]);
    throw;
  }
  close(ready[0]);
  display_ = XOpenDisplay(name_.c_str());
  if (display_ == nullptr) throw std::runtime_error("cannot connect to Xvfb at " + name_);
}

XServer::~XServer() {
  stop();
}

void XServer::stop() {
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
  xvfb_.reset();
}

}  // namespace zelkor::e2e
