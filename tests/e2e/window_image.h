#pragma once

// The pixels of a window, read for every look a test takes at it. Through shared memory
// (MIT-SHM) when the X server offers it: the pixels then pass through no socket and land in
// the same buffer each time, which is most of what a look costs under a sanitizer. Otherwise
// by a plain XGetImage.

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace zelkor::e2e {

class WindowImage {
 public:
  explicit WindowImage(Display* display) : display_(display) {}
  ~WindowImage();
  WindowImage(const WindowImage&) = delete;
  WindowImage& operator=(const WindowImage&) = delete;

  // The window's pixels as they are now, or null when it cannot be read; valid until the next
  // call.
  const XImage* read(Window window, const XWindowAttributes& attributes);
  // The connection was closed under it: what is left is let go without a word to the server.
  void display_closed() { display_ = nullptr; }

 private:
  bool attach_shared(const XWindowAttributes& attributes);
  void release();

  Display* display_;
  XImage* shared_ = nullptr;
  XShmSegmentInfo segment_{};
  bool no_shared_memory_ = false;
  XImage* plain_ = nullptr;
};

}  // namespace zelkor::e2e
