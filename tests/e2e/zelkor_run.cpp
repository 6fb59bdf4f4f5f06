/*
 * Drives one run of the program under test inside a fresh temporary folder. That folder holds a
 * copy of the binary and the program's stderr.txt; the child gets DISPLAY and TSAN_OPTIONS, plus
 * any variables the Launch adds. window() polls the root's children for a viewable window named
 * ZELKOR and caches the first result. screen() captures that window through WindowImage and
 * decodes its cells. wait_for repeats this every 15 ms until a predicate holds, throwing at the
 * deadline or when the program ends. Input goes through xdotool with the same DISPLAY, and closing
 * sends the delete message a window manager would send.
 */
#include "zelkor_run.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace zelkor::e2e {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(15);

// mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer receives the new name.
std::string make_folder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelkor-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  return pattern;
}

std::string window_name(Display* display, Window w) {
  char* name = nullptr;
  // XFetchName returns 0 when the window has no name.
  if (XFetchName(display, w, &name) == 0 || name == nullptr) return "";
  std::string s(name);
  XFree(name);
  return s;
}

// X errors (a window gone between query and use) must not end the test program.
int ignore_x_error(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

ZelkorRun::ZelkorRun(XServer& x) : ZelkorRun(x, Launch{}) {}

// Delegates with a Launch that sets only the display, so a program can be pointed at a server
// other than `x`.
ZelkorRun::ZelkorRun(XServer& x, const std::string& display)
    : ZelkorRun(x, [&] {
        Launch launch;
        launch.display = display;
        return launch;
      }()) {}

ZelkorRun::ZelkorRun(XServer& x, const Launch& launch)
    : x_(x), folder_(make_folder()), display_(launch.display.empty() ? x.name() : launch.display) {
  // The handler is process-wide, so it covers the WindowImage and xdotool-free requests of every
  // run.
  XSetErrorHandler(ignore_x_error);
  // Mode 0755 lets other users enter the folder and read the copied binary.
  std::filesystem::permissions(
      folder_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                   std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                   std::filesystem::perms::others_exec);
  std::string program = launch.program;
  if (program.empty()) {
    program = folder_ + "/zelkor";
    std::filesystem::copy_file(launch.binary, program);
  }
  std::vector<std::string> environment{"DISPLAY=" + display_};
  // Under ThreadSanitizer, the renderer's own threads are none of the program's business.
  const char* tsan = std::getenv("TSAN_OPTIONS");
  // Appended to any existing TSAN_OPTIONS; when that is unset, the value starts with ':'.
  environment.push_back(std::string("TSAN_OPTIONS=") + (tsan ? tsan : "") +
                        ":suppressions=" ZELKOR_E2E_DIR "/mesa.tsan-suppressions");
  environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
  // The Launch's command, such as a setpriv or prlimit prefix, comes before the program's path.
  std::vector<std::string> command = launch.command;
  command.push_back(program);
  // Started from another folder: the program must find its own.
  process_ = std::make_unique<testing::ChildProcess>(command, launch.start_folder, environment,
                                                     folder_ + "/stderr.txt");
}

ZelkorRun::~ZelkorRun() {
  // If the server was stopped, the image must not talk to it when it is destroyed after this body.
  if (image_ && x_.display() == nullptr) image_->display_closed();
  // The child is let go before its folder, which holds its copy and its stderr, is removed.
  process_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

Window ZelkorRun::window() {
  if (window_ != 0) return window_;
  Display* d = x_.display();
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (std::chrono::steady_clock::now() < deadline) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // With no window manager, the program's top-level window is a direct child of the root.
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        // If several children match, the last one in the list is kept.
        if (window_name(d, children[i]) == "ZELKOR" && XGetWindowAttributes(d, children[i], &a) &&
            a.map_state == IsViewable) {
          window_ = children[i];
        }
      }
      if (children != nullptr) XFree(children);
    }
    if (window_ != 0) return window_;
    if (!process_->running())
      throw std::runtime_error("the program ended before its window showed");
    std::this_thread::sleep_for(kPollInterval);
  }
  throw std::runtime_error("no ZELKOR window within the deadline");
}

XWindowAttributes ZelkorRun::geometry() {
  XWindowAttributes a{};
  XGetWindowAttributes(x_.display(), window(), &a);
  return a;
}

// The size is read anew on each call, so a resize reaches the image. A null image gives an empty
// ScreenText with 0 rows, which most predicates reject, so wait_for keeps polling.
ScreenText ZelkorRun::screen() {
  Display* d = x_.display();
  const XWindowAttributes a = geometry();
  if (!image_) image_ = std::make_unique<WindowImage>(d);
  const XImage* image = image_->read(window(), a);
  if (image == nullptr) return ScreenText{};
  if (image->bits_per_pixel != 32) {
    throw std::runtime_error("the X server does not give 32 bits a pixel");
  }
  // At 32 bits a pixel, the row stride in pixels is bytes_per_line / 4.
  return decode_screen(reinterpret_cast<const std::uint32_t*>(image->data), a.width, a.height,
                       image->bytes_per_line / 4);
}

ScreenText ZelkorRun::wait_for(const std::function<bool(const ScreenText&)>& done,
                               const std::string& what) {
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  ScreenText last;
  for (;;) {
    last = screen();
    if (done(last)) return last;
    // The check comes after the predicate, so a screen that satisfies it is still returned when
    // the program has just ended.
    if (std::chrono::steady_clock::now() >= deadline || !process_->running()) {
      throw std::runtime_error("waited in vain for " + what + "; the window shows:\n" +
                               last.dump());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

ScreenText ZelkorRun::wait_for_text(int row, const std::string& text) {
  return wait_for([&](const ScreenText& s) { return s.row(row) == text; },
                  "row " + std::to_string(row) + " to read \"" + text + "\"");
}

void ZelkorRun::type(const std::string& text) {
  testing::run_command(
      {"xdotool", "type", "--window", std::to_string(window()), "--delay", "5", "--", text},
      kDeadline, {"DISPLAY=" + display_});
}

void ZelkorRun::key(const std::string& name) {
  testing::run_command({"xdotool", "key", "--window", std::to_string(window()), name}, kDeadline,
                       {"DISPLAY=" + display_});
}

void ZelkorRun::click(int row, int column) {
  // Aims at the middle of an 8 by 16 cell: row 22, column 60 becomes pixel (476, 344).
  testing::run_command(
      {"xdotool", "mousemove", "--window", std::to_string(window()),
       std::to_string((column - 1) * 8 + 4), std::to_string((row - 1) * 16 + 8), "click", "1"},
      kDeadline, {"DISPLAY=" + display_});
}

// With no window manager running, this sends the WM_PROTOCOLS / WM_DELETE_WINDOW client message
// that a manager would send when the window's close button is pressed.
void ZelkorRun::close_window() {
  Display* d = x_.display();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window();
  event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, window(), False, NoEventMask, &event);
  // The flush sends the event at once instead of leaving it in Xlib's output buffer.
  XFlush(d);
}

}  // namespace zelkor::e2e
