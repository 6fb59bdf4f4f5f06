#pragma once

// Child processes of the tests, started one way for every tier: a program (a path, or a name
// looked up in PATH) in a folder of its own, with the test's environment plus some more, its
// standard input from /dev/null and its output in files; waited for with a bound, and killed
// and reaped when the test is done with it, whatever happened.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace zelkor::testing {

struct ChildOptions {
  std::string folder{};                    // where it starts; "" for the test's own folder
  std::vector<std::string> environment{};  // "NAME=value", over the test's of the same name
  std::string output_to = "/dev/null";     // its standard output
  std::string errors_to = "/dev/null";     // its standard error
  std::vector<int> keep_fds{};             // descriptors of the test that stay open in it
};

// Starts argv; its process id, or -1 when it cannot be started.
pid_t spawn_child(const std::vector<std::string>& argv, const ChildOptions& options);
// Waits at most `bound` for the child's end and reaps it: its wait status, or nothing while it
// still runs.
std::optional<int> wait_for_end(pid_t pid, std::chrono::milliseconds bound);
// Sends SIGKILL and reaps the child: its wait status, or nothing should even that hang.
std::optional<int> kill_and_reap(pid_t pid);

// A child that is killed when the test is done with it.
class ChildProcess {
 public:
  // Starts argv in `folder` ("" for the test's own) with its standard error in `stderr_file`;
  // throws when it cannot be started.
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

struct ChildResult {
  bool exited = false;  // false: ended by a signal (or killed at the deadline)
  int status = -1;      // the exit status, or the signal
  std::string output;   // its standard output
  std::string errors;   // its standard error
};

// Runs argv in `folder` and waits for its end, at most `deadline` (by default a bound that only
// a hang reaches); past it the child is killed. One that cannot be started exits with 127.
ChildResult run_child(const std::vector<std::string>& argv, const std::string& folder,
                      std::chrono::milliseconds deadline = std::chrono::seconds(600));

// Starts argv in `folder` with its standard output and error sent to the files named (thrown
// away by default); returns its process id, or -1 when it cannot be started.
pid_t start_child(const std::vector<std::string>& argv, const std::string& folder,
                  const std::string& output_to = "/dev/null",
                  const std::string& errors_to = "/dev/null");
// Sends SIGKILL and reaps the child; true when it was still running (the kill ended it).
bool kill_child(pid_t pid);

// The state of a process, or of a thread by its id, as /proc shows it ('R', 'S', 'D', 'T', ...), or
// 0 when it is gone.
char process_state(pid_t pid);
// Sends SIGSTOP and returns once the child is stopped: then it is in no system call, so no write
// of its own is in flight. False when it ended meanwhile or at a bound only a hang reaches.
bool stop_child(pid_t pid);

// True when the tool can be found in PATH.
bool have_tool(const std::string& name);

}  // namespace zelkor::testing
