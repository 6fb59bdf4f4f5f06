/*
 * Starts test child processes by fork and exec, with standard output and error sent to files.
 * run_child polls against a deadline, kills the child on overrun, then reads back and deletes its
 * output files. start_child leaves the process running for kill_child to end and reap, and
 * have_tool searches PATH for an executable.
 */
#include "reliability/child_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "support/whole_file.h"

namespace zelkor::reliability {

namespace {

// fork + exec with the standard output and error sent to the given files (or /dev/null).
pid_t spawn(const std::vector<std::string>& argv, const std::string& folder,
            const std::string& out_file, const std::string& err_file) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = ::fork();
  // The parent returns here, and so does a failed fork, so only the child goes on.
  if (pid != 0) return pid;
  // O_CLOEXEC closes these originals at exec, while the dup2 copies on descriptors 1 and 2 stay
  // open.
  const int out = ::open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // Any setup failure exits the child with 127, the same status a failed execvp gives.
  if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
      ::chdir(folder.c_str()) != 0) {
    ::_exit(127);
  }
  ::execvp(args[0], args.data());
  ::_exit(127);
}

}  // namespace

ChildResult run_child(const std::vector<std::string>& argv, const std::string& folder,
                      std::chrono::milliseconds deadline) {
  // Children may run side by side: each has output files of its own.
  static std::atomic<unsigned> children{0};
  // The process id plus a per-process counter keeps names apart, e.g. the third child of pid 4242
  // writes zelkor-child-4242-2.out.
  const std::string base =
      (std::filesystem::temp_directory_path() /
       ("zelkor-child-" + std::to_string(::getpid()) + "-" + std::to_string(children++)))
          .string();
  const std::string out_file = base + ".out";
  const std::string err_file = base + ".err";
  ChildResult result;
  const pid_t pid = spawn(argv, folder, out_file, err_file);
  // A failed fork returns the defaults: exited false, status -1 and empty output.
  if (pid < 0) return result;
  const auto end = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      result.errors = "killed at the deadline\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.exited = WIFEXITED(status);
  // A child killed at the deadline reports SIGKILL here.
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.output = testing::read_file(out_file);
  result.errors += testing::read_file(err_file);
  std::filesystem::remove(out_file);
  std::filesystem::remove(err_file);
  return result;
}

pid_t start_child(const std::vector<std::string>& argv, const std::string& folder,
                  const std::string& output_to, const std::string& errors_to) {
  return spawn(argv, folder, output_to, errors_to);
}

bool kill_child(pid_t pid) {
  int status = 0;
  // waitpid returns the pid once the child has ended (reaping it), or -1 on error, and either way
  // no kill is sent.
  if (::waitpid(pid, &status, WNOHANG) != 0) return false;  // it ended by itself
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool have_tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string rest = path;
  // Using <= lets a trailing colon yield an empty entry, which resolves the name against the
  // current folder.
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t colon = std::min(rest.find(':', start), rest.size());
    const std::filesystem::path candidate =
        std::filesystem::path(rest.substr(start, colon - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

}  // namespace zelkor::reliability
