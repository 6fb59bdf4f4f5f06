#include "console/backend.h"

#include <cstdio>
#include <cstdlib>

#include "console/key_buffer.h"

namespace zelkor::console {

namespace {
// None until the program, a test or a tool installs one: using the console before then is a
// fault of the caller, not a state to run in.
Backend* current = nullptr;
KeyBuffer keys;
}  // namespace

void set_backend(Backend& backend) {
  current = &backend;
}
Backend& backend() {
  if (current == nullptr) [[unlikely]] {
    std::fputs("zelkor: the console was used before set_backend installed a backend\n", stderr);
    std::abort();
  }
  return *current;
}
KeyBuffer& key_buffer() {
  return keys;
}

}  // namespace zelkor::console
