#pragma once

// A system call that a signal interrupted (EINTR) did nothing, and is made again.

#include <cerrno>

namespace zelkor::console::detail {

// Calls `call` until it returns other than -1 with errno EINTR, and returns what it returned
// last. Safe in a signal handler: it allocates nothing.
template <class Call>
auto retry_interrupted(Call&& call) {
  for (;;) {
    const auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

}  // namespace zelkor::console::detail
