/*
 * Starts, waits for and ends the tests' child processes. spawn_child builds copies of argv and the
 * environment, overrides variables of the same name, points standard input at /dev/null and output
 * and errors at files, then starts the program with posix_spawnp. ChildProcess, run_child and
 * start_child all start children through it. Waiting is a poll of waitpid with WNOHANG until a
 * bound, so a hung child never blocks a test. ChildProcess keeps the status once the child is
 * reaped, so later waits, signals and its destructor never touch a process id that may have been
 * reused.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "support/whole_file.h"

// spawn_child copies the test's own environment from this before adding the extra variables.
extern char** environ;

namespace zelkor::testing {

namespace {

// Between polls in wait_for_end; a short interval keeps quick children from adding much delay to a
// test.
constexpr auto kPollInterval = std::chrono::milliseconds(2);
// A killed child is reaped at once unless it hangs in the kernel: only that reaches the bound.
constexpr auto kReapBound = std::chrono::seconds(120);

// The pointers point into the strings' own buffers, so `strings` must outlive them and stay
// unchanged; the trailing null ends the list as exec expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// The exit status, or -signal.
int exit_code(int wait_status) {
  // For example, exit(3) gives 3 and a SIGKILL gives -9, so one int tells an exit from a signal.
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -WTERMSIG(wait_status);
}

}  // namespace

pid_t spawn_child(const std::vector<std::string>& argv, const ChildOptions& options) {
  std::vector<std::string> args = argv;
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  for (const auto& e : options.environment) {
    // The name keeps its '=', so "PATH=x" removes only entries starting "PATH=" and leaves, say,
    // "PATHS=" alone.
    const std::string name = e.substr(0, e.find('=') + 1);
    std::erase_if(env, [&](const std::string& have) { return have.starts_with(name); });
    env.push_back(e);
  }
  auto arg_pointers = pointers(args);
  auto env_pointers = pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its standard input meets end of file at once instead of waiting on the
  // test's terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, options.output_to.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, options.errors_to.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // A descriptor given to dup2 onto itself loses its close-on-exec flag.
  for (int fd : options.keep_fds) posix_spawn_file_actions_adddup2(&actions, fd, fd);
  if (!options.folder.empty()) {
    // Only the child changes folder, so relative file names resolve in `folder` while the test's
    // own folder stays as it was.
    posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
  }
  pid_t pid = -1;
  // posix_spawnp returns an error number rather than setting errno; a name without a slash is
  // looked up in PATH.
  const int error = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, arg_pointers.data(),
                                 env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

std::optional<int> wait_for_end(pid_t pid, std::chrono::milliseconds bound) {
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    int status = 0;
    // Returns the raw wait status. A return of pid also reaps the child, while 0 means it still
    // runs.
    if (::waitpid(pid, &status, WNOHANG) == pid) return status;
    // A zero bound makes one check only, which is how running() asks without waiting.
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::optional<int> kill_and_reap(pid_t pid) {
  ::kill(pid, SIGKILL);
  return wait_for_end(pid, kReapBound);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& folder,
                           const std::vector<std::string>& extra_environment,
                           const std::string& stderr_file, const std::vector<int>& keep_fds)
    : pid_(spawn_child(argv, {.folder = folder,
                              .environment = extra_environment,
                              .errors_to = stderr_file,
                              .keep_fds = keep_fds})) {
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  kill_now();
}

std::optional<int> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
  // Once a status is held the child was reaped, and asking waitpid again would fail or reach
  // another process.
  if (status_) return status_;
  if (const auto status = wait_for_end(pid_, timeout)) status_ = exit_code(*status);
  return status_;
}

bool ChildProcess::running() {
  return !wait_for_exit(std::chrono::milliseconds(0));
}

void ChildProcess::send_signal(int signal) {
  if (running()) ::kill(pid_, signal);
}

void ChildProcess::kill_now() {
  // Only a child not yet reaped is killed, so calling this again, as the destructor does, does
  // nothing.
  if (pid_ <= 0 || status_) return;
  if (const auto status = kill_and_reap(pid_)) status_ = exit_code(*status);
}

int run_command(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                const std::vector<std::string>& extra_environment) {
  ChildProcess child(argv, "", extra_environment, "/dev/null");
  const auto status = child.wait_for_exit(timeout);
  if (!status) throw std::runtime_error(argv[0] + " did not finish in time");
  return *status;
}

ChildResult run_child(const std::vector<std::string>& argv, const std::string& folder,
                      std::chrono::milliseconds deadline) {
  // Children may run side by side: each has output files of its own.
  static std::atomic<unsigned> children{0};
  // The process id and an atomic counter keep the file names of children run from parallel threads
  // apart.
  const std::string base =
      (std::filesystem::temp_directory_path() /
       ("zelkor-child-" + std::to_string(::getpid()) + "-" + std::to_string(children++)))
          .string();
  const std::string out_file = base + ".out";
  const std::string err_file = base + ".err";
  ChildResult result;
  const pid_t pid =
      spawn_child(argv, {.folder = folder, .output_to = out_file, .errors_to = err_file});
  // 127 is what a shell reports for a command it cannot run.
  if (pid < 0) {
    result.exited = true;
    result.status = 127;
    result.errors = "cannot start " + argv[0] + "\n";
    return result;
  }
  std::optional<int> status = wait_for_end(pid, deadline);
  if (!status) {
    status = kill_and_reap(pid);
    result.errors = "killed at the deadline\n";
  }
  if (status) {
    result.exited = WIFEXITED(*status);
    // Unlike exit_code, a signal is kept positive here, with `exited` telling the two apart.
    result.status = result.exited ? WEXITSTATUS(*status) : WTERMSIG(*status);
  }
  result.output = read_file(out_file);
  result.errors += read_file(err_file);
  std::filesystem::remove(out_file);
  std::filesystem::remove(err_file);
  return result;
}

pid_t start_child(const std::vector<std::string>& argv, const std::string& folder,
                  const std::string& output_to, const std::string& errors_to) {
  return spawn_child(argv, {.folder = folder, .output_to = output_to, .errors_to = errors_to});
}

bool kill_child(pid_t pid) {
  int status = 0;
  // A non-zero waitpid result means the child already ended, and this call has reaped it, or the
  // pid is not a child of the test.
  if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != 0) return false;  // it ended by itself
  const auto killed = kill_and_reap(pid);
  // True only when SIGKILL itself ended it.
  return killed && WIFSIGNALED(*killed) && WTERMSIG(*killed) == SIGKILL;
}

char process_state(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The state follows the name, which is in brackets and may hold anything.
  const std::size_t name_end = stat.rfind(')');
  return name_end != std::string::npos && name_end + 2 < stat.size() ? stat[name_end + 2] : 0;
}

bool stop_child(pid_t pid) {
  if (::kill(pid, SIGSTOP) != 0) return false;
  const auto end = std::chrono::steady_clock::now() + kReapBound;
  for (char state = process_state(pid); state != 'T'; state = process_state(pid)) {
    // 0 means the /proc entry is gone and 'Z' that it died, so neither can become 'T'.
    if (state == 0 || state == 'Z' || std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

bool have_tool(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string rest = path;
  // `<=` also tries the empty entry after a trailing colon, which names the current folder;
  // "/bin:/usr/bin" tries /bin/name, then /usr/bin/name.
  for (std::size_t start = 0; start <= rest.size();) {
    const std::size_t colon = std::min(rest.find(':', start), rest.size());
    const std::filesystem::path candidate =
        std::filesystem::path(rest.substr(start, colon - start)) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = colon + 1;
  }
  return false;
}

}  // namespace zelkor::testing
