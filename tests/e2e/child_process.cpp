/*
 * Starts a test's child process with posix_spawnp, its environment copied from the test's own with
 * each extra "NAME=value" replacing entries of the same name, stdin and stdout on /dev/null and
 * stderr truncated into a file. wait_for_exit polls waitpid every 5 ms up to a deadline and keeps
 * the status once seen, and running, send_signal and kill_now all go through it, so a reaped pid
 * is never signalled. The destructor sends SIGKILL unless a status is already known.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

extern char** environ;

namespace zelkor::e2e {

namespace {

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& folder,
                           const std::vector<std::string>& extra_environment,
                           const std::string& stderr_file, const std::vector<int>& keep_fds) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& e : extra_environment) {
    // The name keeps its '=', so "DISPLAY=:5" removes only "DISPLAY=..." entries and not
    // "DISPLAYX=...". An entry without '=' gives npos + 1 = 0, an empty name, which matches and
    // removes every inherited entry.
    const std::string name = e.substr(0, e.find('=') + 1);
    std::erase_if(env, [&](const std::string& have) { return have.starts_with(name); });
    env.push_back(e);
  }
  // These pointers point into args and env, which must stay alive until posix_spawnp has returned.
  auto arg_pointers = pointers(args);
  auto env_pointers = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // A descriptor given to dup2 onto itself loses its close-on-exec flag.
  for (int fd : keep_fds) posix_spawn_file_actions_adddup2(&actions, fd, fd);
  // An empty folder leaves the child in the test's current folder.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  const int error = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, arg_pointers.data(),
                                 env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + args[0]);
}

ChildProcess::~ChildProcess() {
  kill_now();
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (status_) return status_;
    int raw = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop keeps polling.
    const pid_t done = waitpid(pid_, &raw, WNOHANG);
    if (done == pid_) {
      // An end by signal is stored as its negative, so SIGKILL gives -9.
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool ChildProcess::running() {
  return !wait_for_exit(std::chrono::milliseconds(0));
}

void ChildProcess::send_signal(int signal) {
  if (running()) ::kill(pid_, signal);
}

void ChildProcess::kill_now() {
  // Nothing is done once the status is known, which avoids signalling a pid that may already be
  // reused.
  if (pid_ <= 0 || status_) return;
  ::kill(pid_, SIGKILL);
  // Waiting reaps the child and stores its status, so later calls return at once.
  wait_for_exit(std::chrono::seconds(10));
}

int run_command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                const std::vector<std::string>& extra_environment) {
  // If the timeout throws, the destructor of child kills and reaps the command.
  ChildProcess child(argv, "", extra_environment, "/dev/null");
  const auto status = child.wait_for_exit(timeout);
  if (!status) throw std::runtime_error(argv[0] + " did not finish in time");
  return *status;
}

}  // namespace zelkor::e2e
