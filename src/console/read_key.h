#pragma once

// The program thread's wait for one key.

#include "console/key_buffer.h"

namespace zelkor::console {

// The next key from the key buffer (typed-ahead keys first), waiting for one; a stop request
// parks the program thread while it waits.
Key read_key();

}  // namespace zelkor::console
