#include "console/backend.h"

#include "console/headless_backend.h"
#include "console/key_buffer.h"

namespace zelkor::console {

namespace {
// Until a program installs its backend, the console works headless (unit tests of the page
// and the line entry need nothing else).
HeadlessBackend default_backend;
Backend* current = &default_backend;
KeyBuffer keys;
}  // namespace

void set_backend(Backend& backend) {
  current = &backend;
}
Backend& backend() {
  return *current;
}
KeyBuffer& key_buffer() {
  return keys;
}

}  // namespace zelkor::console
