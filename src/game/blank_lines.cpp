// Blank lines, each with its checkpoint.

#include "game/blank_lines.h"

#include "console/lifetime.h"
#include "console/screen.h"

namespace zelkor {

void blank_lines(int n) {
  for (int i = 0; i < n; ++i) {
    console::blank_line();
    console::checkpoint();
  }
}

}  // namespace zelkor
