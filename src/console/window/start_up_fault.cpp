#include "console/window/start_up_fault.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace zelkor::console::window {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kCount = sizeof kSignals / sizeof kSignals[0];

bool (*window_is_up)() = nullptr;
struct sigaction previous[kCount];
// Composed before any fault: the handler may only write them.
char lines[kCount][256];

alignas(16) char alternate_stack[64 * 1024];

int index_of(int signal) {
  for (int i = 0; i < kCount; ++i) {
    if (kSignals[i] == signal) return i;
  }
  return -1;
}

void on_fatal_signal(int signal, siginfo_t* info, void*) {
  const int i = index_of(signal);
  if (window_is_up()) {
    sigaction(signal, &previous[i], nullptr);
    // A fault happens again when the handler returns; a signal sent is sent again.
    if (info->si_code <= 0) raise(signal);
    return;
  }
  const char* line = lines[i];
  std::size_t left = std::strlen(line);
  while (left > 0) {
    const ssize_t n = write(STDERR_FILENO, line, left);
    if (n <= 0) break;
    line += n;
    left -= static_cast<std::size_t>(n);
  }
  _exit(1);
}

// What is known of the cause: a limit on memory or a small stack.
std::string limits() {
  std::string known;
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    known += ", under a memory limit of " + std::to_string(limit.rlim_cur) + " bytes";
  }
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur < kUsualStack) {
    known += ", under a stack limit of " + std::to_string(limit.rlim_cur) + " bytes";
  }
  return known;
}

}  // namespace

void guard_window_start_up(bool (*window_up)()) {
  window_is_up = window_up;
  const std::string known = limits();
  for (int i = 0; i < kCount; ++i) {
    std::snprintf(lines[i], sizeof lines[i],
                  "zelkor: cannot show the window: %s while setting it up%s\n",
                  strsignal(kSignals[i]), known.c_str());
  }
  // A sanitizer may have given the thread an alternate stack of its own already.
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t ours{};
    ours.ss_sp = alternate_stack;
    ours.ss_size = sizeof alternate_stack;
    sigaltstack(&ours, nullptr);
  }
  struct sigaction action = {};
  action.sa_sigaction = on_fatal_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (int i = 0; i < kCount; ++i) sigaction(kSignals[i], &action, &previous[i]);
}

}  // namespace zelkor::console::window
