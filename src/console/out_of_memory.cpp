#include "console/out_of_memory.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include "console/backend.h"
#include "console/program_end.h"

namespace zelkor::console {

namespace {
// Given back when memory runs out, so that the box can still be shown.
std::atomic<char*> memory_reserve{nullptr};
constexpr std::size_t kMemoryReserve = 64 * 1024;
}  // namespace

void detail::keep_memory_reserve() {
  if (memory_reserve.load() == nullptr) memory_reserve.store(new char[kMemoryReserve]);
}

void out_of_memory() {
  // A second call on the same thread means the box itself found no memory: just end.
  thread_local bool inside = false;
  if (inside) std::_Exit(0);
  struct Inside {
    Inside() { inside = true; }
    ~Inside() { inside = false; }
  } guard;
  delete[] memory_reserve.exchange(nullptr);
  backend().critical_error_box("Critical Error #7", "Out of memory");
  if (detail::on_program_thread_or_none()) detail::park();
  // Another thread cannot close the program thread's files under it; every record line is a
  // single write, so ending here cuts none.
  std::_Exit(0);
}

}  // namespace zelkor::console
