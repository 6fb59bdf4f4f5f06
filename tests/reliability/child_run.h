#pragma once

// Child processes of the reliability tests: a program run to its end with its output kept,
// or started and left running until the test kills it.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace zelkor::reliability {

struct ChildResult {
  bool exited = false;  // false: ended by a signal (or killed at the deadline)
  int status = -1;      // the exit status, or the signal
  std::string output;   // its standard output
  std::string errors;   // its standard error
};

// Runs argv (argv[0] a path or a name looked up in PATH) in `folder` and waits for its end, at
// most `deadline` (by default a bound that only a hang reaches); past it the child is killed.
ChildResult run_child(const std::vector<std::string>& argv, const std::string& folder,
                      std::chrono::milliseconds deadline = std::chrono::seconds(600));

// Starts argv in `folder` with its standard output and error sent to the files named (thrown
// away by default); returns its process id.
pid_t start_child(const std::vector<std::string>& argv, const std::string& folder,
                  const std::string& output_to = "/dev/null",
                  const std::string& errors_to = "/dev/null");
// Sends SIGKILL and reaps the child; true when it was still running (the kill ended it).
bool kill_child(pid_t pid);

// True when the tool can be found in PATH.
bool have_tool(const std::string& name);

}  // namespace zelkor::reliability
