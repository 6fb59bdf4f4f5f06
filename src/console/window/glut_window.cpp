#include "console/window/glut_window.h"

#include <GL/glew.h>
// GLEW first: it must come before any other GL header.
#include <GL/freeglut.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "console/screen.h"
#include "console/window/frame.h"
#include "console/window/frame_log.h"
#include "console/window/key_watch.h"
#include "console/window/renderer.h"

namespace zelkor::console::window {

namespace {

constexpr unsigned kTickMilliseconds = 16;
constexpr const char* kTitle = "ZELKOR";

// freeglut's callbacks are plain functions: they reach the window's state through this.
struct WindowThread {
  WindowBackend* backend = nullptr;
  Renderer renderer;
  KeyWatch key_watch;
  PageSnapshot snapshot;
  Frame frame;
  std::uint64_t box_version_seen = ~std::uint64_t{0};
  std::uint32_t centred = 0;
  bool shown = true;
  bool first_frame = true;
  // In the frame-log build, key events and the frames that show new content are logged
  // to stderr with their CLOCK_MONOTONIC times, for measuring latency from outside.
  bool frame_log = false;
  bool new_content = false;
  // Set when the window is closed. freeglut runs a pending timer after the close (and
  // before the close callback, with no current window): no window call may follow.
  bool closed = false;
  int width = 640;
  int height = 480;
};

WindowThread* self = nullptr;
std::atomic<bool> frame_shown{false};

long long monotonic_ns() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void centre() {
  const int x = (glutGet(GLUT_SCREEN_WIDTH) - self->frame.width_pixels()) / 2;
  const int y = (glutGet(GLUT_SCREEN_HEIGHT) - self->frame.height_pixels()) / 2;
  glutPositionWindow(x < 0 ? 0 : x, y < 0 ? 0 : y);
}

// True when it moved the window.
bool carry_out_requests(std::uint32_t centre_requests) {
  const bool wish = self->backend->visible_wish();
  if (wish != self->shown) {
    self->shown = wish;
    if (wish) {
      glutShowWindow();
    } else {
      glutHideWindow();
    }
  }
  if (centre_requests == self->centred) return false;
  self->centred = centre_requests;
  centre();
  return true;
}

// Takes the newest page and box into the frame; true when the frame changed.
bool refresh_frame() {
  const bool page_changed =
      console::snapshot_page_if_changed(self->snapshot.version, self->snapshot) ||
      self->first_frame;
  const std::uint64_t box_version = self->backend->box_version();
  if (!page_changed && box_version == self->box_version_seen) return false;
  self->first_frame = false;
  self->box_version_seen = box_version;

  const int rows_before = self->frame.rows;
  self->frame = compose_frame(self->snapshot.page);
  self->backend->draw_box(self->frame);
  self->renderer.upload(self->frame);
  if (self->frame.rows != rows_before) {
    glutReshapeWindow(self->frame.width_pixels(), self->frame.height_pixels());
  }
  self->new_content = true;
  return true;
}

struct Update {
  bool new_frame = false;
  bool moved = false;
};

// The page, the box and the program's window requests, as they are now.
Update bring_up_to_date() {
  // The count first: a centring request seen here comes after the page change it follows
  // (the screen mode), so the frame refreshed next has the size to centre.
  const std::uint32_t centre_requests = self->backend->centre_requests();
  Update update;
  update.new_frame = refresh_frame();
  update.moved = carry_out_requests(centre_requests);
  return update;
}

// Pause and Break, which only the key watch sees; taken before any key freeglut reports, so
// that the key pressed after Pause is the one that ends the pause.
void take_watched_keys() {
  self->key_watch.take([](KeyCommand command) {
    if (command == KeyCommand::pause) {
      self->backend->pause_key();
    } else {
      self->backend->stop();
    }
  });
}

void on_tick(int) {
  if (self->closed || glutGetWindow() == 0) return;
  take_watched_keys();
  if (bring_up_to_date().new_frame) glutPostRedisplay();
  glutTimerFunc(kTickMilliseconds, on_tick, 0);
}

void on_display() {
  // The newest page at the moment of drawing: at start-up the first frame is then the title
  // when it is ready, with no tick to wait for. freeglut moves a window before it draws in
  // the same pass, so a frame that asks for a move is drawn in the next pass, never at the
  // old place.
  if (bring_up_to_date().moved) {
    glutPostRedisplay();
    return;
  }
  self->renderer.draw(self->width, self->height);
  glutSwapBuffers();
  frame_shown.store(true, std::memory_order_relaxed);
  if (self->frame_log && self->new_content) {
    glFinish();  // the frame is drawn when the time is taken
    const TextPage& page = self->snapshot.page;
    std::fprintf(stderr, "zelkor-frame-log frame %lld %s\n", monotonic_ns(),
                 page.row_text(page.cursor_row()).c_str());
  }
  self->new_content = false;
}

void on_reshape(int width, int height) {
  self->width = width > 0 ? width : 1;
  self->height = height > 0 ? height : 1;
  glutPostRedisplay();
}

void on_keyboard(unsigned char key, int, int) {
  take_watched_keys();
  if (self->frame_log) std::fprintf(stderr, "zelkor-frame-log key %lld\n", monotonic_ns());
  self->backend->character_typed(key);
}
void on_special(int key, int, int) {
  take_watched_keys();
  self->backend->special_key(key, glutGetModifiers());
}

void on_mouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON || state != GLUT_UP) return;
  const int rows = self->frame.rows;
  const int column = x * Frame::kColumns / self->width + 1;
  const int row = y * rows / self->height + 1;
  self->backend->clicked(rows, row, column);
}

void on_close() {
  self->backend->stop();
}

}  // namespace

bool first_frame_shown() {
  return frame_shown.load(std::memory_order_relaxed);
}

void run_window(WindowBackend& backend, WindowFailure fail) {
  static WindowThread thread;
  self = &thread;
  thread.backend = &backend;
  thread.frame_log = frame_log_enabled();
  // The window shows the page as it is when it opens.
  thread.snapshot = console::snapshot_page();
  thread.frame = compose_frame(thread.snapshot.page);
  backend.wait_until_window_may_open();

  // freeglut must not end the process when the window closes: the program thread has to
  // stop first.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitContextVersion(3, 3);
  glutInitContextProfile(GLUT_CORE_PROFILE);
  glutInitWindowSize(thread.frame.width_pixels(), thread.frame.height_pixels());
  thread.width = thread.frame.width_pixels();
  thread.height = thread.frame.height_pixels();
  glutCreateWindow(kTitle);
  backend.window_created();
  thread.key_watch.aim_at_current_window();

  std::string error;
  if (!thread.renderer.initialise(error)) fail(error);
  thread.renderer.upload(thread.frame);

  glutDisplayFunc(on_display);
  glutReshapeFunc(on_reshape);
  glutKeyboardFunc(on_keyboard);
  glutSpecialFunc(on_special);
  glutMouseFunc(on_mouse);
  glutCloseFunc(on_close);
  glutTimerFunc(kTickMilliseconds, on_tick, 0);
  backend.window_opened();
  glutMainLoop();
}

}  // namespace zelkor::console::window
