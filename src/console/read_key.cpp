/*
 * Loops until the key buffer yields a key, checking for a stop before each wait so a stop is taken
 * before the thread blocks again.
 */
#include "console/read_key.h"

#include "console/backend.h"
#include "console/program_end.h"
#include "console/requests.h"

namespace zelkor::console {

Key read_key() {
  for (;;) {
    if (auto key = key_buffer().pop()) return *key;
    if (stop_requested()) detail::park();
    backend().wait_for_key();
  }
}

}  // namespace zelkor::console
