// Kept in a file of its own: a program that defines frame_log_enabled itself (the
// benchmarks' frame-log build) never pulls this one from the library.
#include "console/window/frame_log.h"

namespace zelkor::console {

bool frame_log_enabled() {
  return false;
}

}  // namespace zelkor::console
