#pragma once

// clang 14 with libstdc++ 12 has no std::source_location: the library needs a builtin that
// clang gains only later. The statement checkpoint needs no more than the caller's line, which
// __builtin_LINE gives; the fuzz build includes this before every source.

#include <source_location>

#if !defined(__cpp_lib_source_location)
namespace std {
struct source_location {
  static constexpr source_location current(unsigned line = __builtin_LINE()) noexcept {
    source_location where;
    where.line_ = line;
    return where;
  }
  constexpr unsigned line() const noexcept { return line_; }
  unsigned line_ = 0;
};
}  // namespace std
#endif
