#include "console/window/windowed_process.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "console/backend.h"
#include "console/files/files.h"
#include "console/interrupted_call.h"
#include "console/lifetime.h"
#include "console/program_folder.h"
#include "console/window/glut_window.h"
#include "console/window/start_up_fault.h"
#include "console/window/window_backend.h"

namespace zelkor::console::window {

namespace {

constexpr char kSignalByte = 'S';    // SIGINT or SIGTERM
constexpr char kStoppingByte = 'T';  // a stop was requested, by any thread
constexpr char kParkedByte = 'P';
// How long the program thread may take to reach its checkpoint after a stop request. Past
// it the program thread is held in a system call (a file that blocks, a stuck driver) and
// the process ends all the same.
constexpr auto kStopBound = std::chrono::seconds(1);

// The housekeeping thread's inbox: a signal handler may write to a pipe, and nothing else.
// Its write end does not block: a byte that finds it full is one of many of its kind.
int inbox[2] = {-1, -1};
std::atomic<int> exit_status{0};
std::atomic<bool> program_started{false};
WindowBackend* the_backend = nullptr;

void post(char byte) {
  const int saved = errno;
  detail::retry_interrupted([&] { return write(inbox[1], &byte, 1); });
  errno = saved;
}

void on_signal(int) {
  post(kSignalByte);
}

[[noreturn]] void block_forever() {
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

// A failure of the window system. Until the window has opened, it gave no window: the
// process ends with status 1, at once while no program thread runs. Later (the display
// lost) the program stops as for a close, with status 0.
[[noreturn]] void window_failed(const std::string& why) {
  const bool was_open = program_started.load() && the_backend->window_is_open();
  std::fprintf(stderr, "zelkor: %s: %s\n",
               was_open ? "the window failed" : "cannot show the window", why.c_str());
  if (!program_started.load()) std::_Exit(1);
  exit_status.store(was_open ? 0 : 1);
  the_backend->stop();
  block_forever();
}

void on_glut_error(const char* format, va_list arguments) {
  char message[512];
  std::vsnprintf(message, sizeof message, format, arguments);
  window_failed(message);
}

int on_lost_display(Display*) {
  window_failed("the connection to the display was lost");
}

// Xlib's own handler would end the process with exit(), under the live program thread.
int on_x_error(Display* display, XErrorEvent* error) {
  char text[256];
  XGetErrorText(display, error->error_code, text, sizeof text);
  window_failed(std::string("X error: ") + text);
}

// Waits for the program thread to park, then closes every file and ends the process. Once a
// stop is requested the wait has a bound: the program thread that does not park by then is
// held in a system call, and the system closes its files. A learning line is one write, which
// such an end cuts no more than a kill does (only where it spans a page boundary, and the
// next append mends that).
void housekeeping() {
  std::optional<std::chrono::steady_clock::time_point> deadline;
  for (;;) {
    int timeout = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    pollfd waiting{inbox[0], POLLIN, 0};
    const int ready = poll(&waiting, 1, timeout);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) std::_Exit(exit_status.load());
    char byte = 0;
    const ssize_t n = detail::retry_interrupted([&] { return read(inbox[0], &byte, 1); });
    if (n <= 0) block_forever();  // cannot happen: this process holds the write end
    if (byte == kSignalByte || byte == kStoppingByte) {
      if (!deadline) deadline = std::chrono::steady_clock::now() + kStopBound;
      if (byte == kSignalByte) the_backend->stop();
    } else if (byte == kParkedByte) {
      close_all_files();
      std::_Exit(exit_status.load());
    }
  }
}

// A tight stack limit (ulimit -s) is also the stack size of every thread started later, and
// a thread that overflows it dies where no handler can tell why. The program's threads and
// the renderer's get the usual room, whatever limit the shell left.
void give_threads_the_usual_stack() {
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) != 0) return;
  std::size_t size = 0;
  if (pthread_attr_getstacksize(&attributes, &size) == 0 && size < kUsualStack &&
      pthread_attr_setstacksize(&attributes, kUsualStack) == 0) {
    pthread_setattr_default_np(&attributes);
  }
  pthread_attr_destroy(&attributes);
}

// Nothing can run without its threads: a limit on threads ends the start-up.
template <class Body>
void start_thread(Body&& body) {
  try {
    std::thread(std::forward<Body>(body)).detach();
  } catch (const std::system_error& error) {
    std::fprintf(stderr, "zelkor: cannot show the window: cannot start a thread: %s\n",
                 error.code().message().c_str());
    std::_Exit(1);
  }
}

void install_signal_handlers() {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

// The process on the window's thread: everything but the idle main thread.
[[noreturn]] void run_process(int argc, char** argv, void (*program)()) {
  guard_window_start_up(first_frame_shown);
  // The learning files live beside the program: without its folder there is nowhere to keep
  // them.
  if (std::string why; !enter_program_folder(why)) {
    std::fprintf(stderr, "zelkor: %s\n", why.c_str());
    std::_Exit(1);
  }
  if (pipe2(inbox, O_CLOEXEC) != 0 || fcntl(inbox[1], F_SETFL, O_NONBLOCK) != 0) {
    std::perror("zelkor: pipe");
    std::_Exit(1);
  }

  // The stop has its bound from the start, even while connecting to the display hangs.
  static WindowBackend backend([] { post(kParkedByte); });
  the_backend = &backend;
  set_backend(backend);
  set_stop_listener([] { post(kStoppingByte); });
  install_signal_handlers();
  start_thread(housekeeping);

  // Connecting to the display comes before the program: without one there is nothing to run.
  glutInitErrorFunc(on_glut_error);
  glutInit(&argc, argv);
  XSetIOErrorHandler(on_lost_display);
  XSetErrorHandler(on_x_error);

  program_started.store(true);
  start_thread([program] { run_program_thread(program); });

  run_window(backend, window_failed);
  // The window is closed: the housekeeping thread ends the process once the program thread
  // has parked.
  backend.stop();
  block_forever();
}

}  // namespace

void run_windowed_process(int argc, char** argv, void (*program)()) {
  give_threads_the_usual_stack();
  // The window gets a thread of its own too: the main thread's stack is only what the shell's
  // limit left, and the renderer's shader compiler needs far more, long after the start-up.
  start_thread([argc, argv, program] { run_process(argc, argv, program); });
  block_forever();
}

}  // namespace zelkor::console::window
