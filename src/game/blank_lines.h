#pragma once

// Empty lines on the screen, each its own statement with the checkpoint after it.

namespace zelkor {

void blank_lines(int n);

}  // namespace zelkor
