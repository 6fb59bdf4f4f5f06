#include "console/window/windowed_process.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "console/backend.h"
#include "console/files.h"
#include "console/lifetime.h"
#include "console/window/glut_window.h"
#include "console/window/window_backend.h"

namespace zelkor::console::window {

namespace {

constexpr char kStopByte = 'S';
constexpr char kParkedByte = 'P';

// The housekeeping thread's inbox: a signal handler may write to a pipe, and nothing else.
int inbox[2] = {-1, -1};
std::atomic<int> exit_status{0};
std::atomic<bool> program_started{false};
WindowBackend* the_backend = nullptr;

void post(char byte) {
  const int saved = errno;
  while (write(inbox[1], &byte, 1) < 0 && errno == EINTR) {
  }
  errno = saved;
}

void on_signal(int) {
  post(kStopByte);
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

void housekeeping() {
  for (;;) {
    char byte = 0;
    const ssize_t n = read(inbox[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) block_forever();  // cannot happen: this process holds the write end
    if (byte == kStopByte) {
      the_backend->stop();
    } else if (byte == kParkedByte) {
      close_all_files();
      std::_Exit(exit_status.load());
    }
  }
}

// The learning files live beside the program, so the program's folder becomes the current
// directory whatever folder the program was started from.
void enter_program_folder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  std::filesystem::current_path(program.parent_path(), error);
}

void install_signal_handlers() {
  struct sigaction action = {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

void run_windowed_process(int argc, char** argv, void (*program)()) {
  enter_program_folder();
  if (pipe2(inbox, O_CLOEXEC) != 0) {
    std::perror("zelkor: pipe");
    std::_Exit(1);
  }

  // Connecting to the display comes first: without one there is nothing to stop.
  glutInitErrorFunc(on_glut_error);
  glutInit(&argc, argv);
  XSetIOErrorHandler(on_lost_display);
  XSetErrorHandler(on_x_error);

  static WindowBackend backend([] { post(kParkedByte); });
  the_backend = &backend;
  set_backend(backend);
  install_signal_handlers();
  std::thread(housekeeping).detach();
  program_started.store(true);
  std::thread(run_program_thread, program).detach();

  run_window(backend, window_failed);
  // The window is closed: the housekeeping thread ends the process once the program thread
  // has parked.
  backend.stop();
  block_forever();
}

}  // namespace zelkor::console::window
