#pragma once

// What a line that a write() is still putting into a file looks like from outside it. The
// system copies a write into a regular file one page of the file at a time and makes the file
// longer after each page, while stat() and read() go on meanwhile; the writer can stay inside
// that one call for tens of milliseconds or more (dirty-page throttling, a busy machine). Until
// the call returns, the file ends at a page boundary inside the line. A kill between two pages
// leaves the same tail for good, and nothing in the bytes tells the two apart: only a call that
// waits for the write in flight can (file_append.cpp).

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>

namespace zelkor::console::detail {

// The longest line that readings hold back while it may be going in, and that an append copies
// into one page of memory before it writes it. The learning files' lines are far shorter.
inline constexpr std::size_t kLongestLineGoingIn = 256;

inline bool at_page_boundary(off_t size) {
  static const long page = ::sysconf(_SC_PAGESIZE);
  return size > 0 && page > 0 && size % page == 0;
}

}  // namespace zelkor::console::detail
