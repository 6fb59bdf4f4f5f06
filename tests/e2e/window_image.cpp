/*
 * Reads a window's pixels. When MIT-SHM works, one shared-memory XImage is kept and refilled on
 * each read; otherwise a fresh XGetImage is taken each time. The first failed attach sets a flag
 * that is never cleared, so every later read goes straight to XGetImage. release() frees both
 * images and is called from the destructor and whenever the window's size changes. After
 * display_closed(), release() skips every request to the server.
 */
#include "window_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstddef>

namespace zelkor::e2e {

WindowImage::~WindowImage() {
  release();
}

const XImage* WindowImage::read(Window window, const XWindowAttributes& attributes) {
  // The shared image has the size it had when attached; after a resize it is dropped and attached
  // again at the new size.
  if (shared_ != nullptr &&
      (shared_->width != attributes.width || shared_->height != attributes.height)) {
    release();
  }
  if (shared_ == nullptr && !no_shared_memory_ && !attach_shared(attributes)) {
    no_shared_memory_ = true;
  }
  // If the shared read fails, this call falls back to a plain XGetImage while the segment stays
  // attached.
  if (shared_ != nullptr && XShmGetImage(display_, window, shared_, 0, 0, AllPlanes)) {
    return shared_;
  }
  // The previous plain image is freed here, which is why a returned image is valid only until the
  // next call.
  if (plain_ != nullptr) XDestroyImage(plain_);
  plain_ = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                     static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  return plain_;
}

bool WindowImage::attach_shared(const XWindowAttributes& attributes) {
  if (!XShmQueryExtension(display_)) return false;
  // The data pointer stays null until the segment exists; its size comes from this image's
  // bytes_per_line.
  shared_ = XShmCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &segment_, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height));
  if (shared_ == nullptr) return false;
  segment_.shmid = shmget(
      IPC_PRIVATE,
      static_cast<std::size_t>(shared_->bytes_per_line) * static_cast<std::size_t>(shared_->height),
      IPC_CREAT | 0600);
  void* memory = segment_.shmid < 0 ? nullptr : shmat(segment_.shmid, nullptr, 0);
  // shmat reports failure as (void*)-1, not as null.
  if (memory == nullptr || memory == reinterpret_cast<void*>(-1)) {
    if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
    XDestroyImage(shared_);
    shared_ = nullptr;
    return false;
  }
  segment_.shmaddr = shared_->data = static_cast<char*>(memory);
  segment_.readOnly = False;
  const bool attached = XShmAttach(display_, &segment_) != 0;
  // XSync waits until the server has handled the attach request before the segment is marked for
  // removal.
  XSync(display_, False);
  // Marked for removal now: the segment goes once both sides have let it go, even if the test
  // program dies.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(segment_.shmaddr);
    XDestroyImage(shared_);
    shared_ = nullptr;
    return false;
  }
  return true;
}

void WindowImage::release() {
  if (shared_ != nullptr) {
    // This is null after display_closed(), so nothing is sent over a connection that is already
    // gone.
    if (display_ != nullptr) {
      XShmDetach(display_, &segment_);
      XSync(display_, False);
    }
    // The image's own destroy frees the structure only, not the shared pixels.
    XDestroyImage(shared_);
    // The segment was marked for removal at attach time, so detaching this side's mapping lets it
    // go.
    shmdt(segment_.shmaddr);
    shared_ = nullptr;
  }
  if (plain_ != nullptr) {
    XDestroyImage(plain_);
    plain_ = nullptr;
  }
}

}  // namespace zelkor::e2e
