// Linked only into the benchmarks' zelkor_frame_log program.
#include "console/window/frame_log.h"

namespace zelkor::console {

bool frame_log_enabled() {
  return true;
}

}  // namespace zelkor::console
