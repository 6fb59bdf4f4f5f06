#include "console/files/field_text.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zelkor::console {

namespace {
// Only the program thread reads files.
bool room_released = false;
}  // namespace

void release_text_room(std::string& text) {
  std::string().swap(text);
  room_released = true;
}

void trim_released_room() {
  if (!room_released) return;
  room_released = false;
#if defined(__GLIBC__)
  // The smaller rooms a long text grew through were taken from the heap, and free() keeps
  // them there; only a room mapped apart is gone at once.
  ::malloc_trim(0);
#endif
}

}  // namespace zelkor::console
