#pragma once

// A child process of a test: started with its own environment, its stderr kept in a file,
// waited for with a deadline and killed when the test is done with it, whatever happened.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/whole_file.h"

namespace zelkor::e2e {

class ChildProcess {
 public:
  // Starts `argv[0]` (a path, or a name looked up in PATH) in `folder` with the test's
  // environment plus `extra_environment` ("NAME=value"). Extra file descriptors named in
  // `keep_fds` stay open in the child.
  ChildProcess(const std::vector<std::string>& argv, const std::string& folder,
               const std::vector<std::string>& extra_environment, const std::string& stderr_file,
               const std::vector<int>& keep_fds = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status once the process has ended within `timeout`; nothing if it is still
  // running (or was ended by a signal: then -signal).
  std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
  bool running();
  void send_signal(int signal);
  void kill_now();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Runs a command to its end (at most `timeout`) and returns its exit status.
int run_command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                const std::vector<std::string>& extra_environment = {});

using testing::read_file;

}  // namespace zelkor::e2e
