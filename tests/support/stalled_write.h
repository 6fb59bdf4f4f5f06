#pragma once

// A write() held inside the system for as long as a test wants: the line goes in from a buffer
// whose first part ends a page of memory and whose rest lies on a page that is not there yet
// (userfaultfd). The system copies the first part into the file, makes the file that much
// longer, and then waits for the missing page, still inside the one write(). Placed so that
// the first part reaches a page boundary of the file, it shows a line going in exactly as a
// writer held up by a busy machine shows it. Needs root or vm.unprivileged_userfaultfd=1.

#include <sys/types.h>

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace zelkor::testing {

class StalledWrite {
 public:
  // Why such a write cannot be made here, or "" when it can.
  static std::string unavailable();

  // Starts writing `bytes` to `fd` in one write() on a thread of its own, the first
  // `first_part` bytes (at least 1, fewer than the whole) from the end of one page of memory,
  // the rest from the next. Returns once the write waits for that page, or has failed (held()
  // is then false and why() says what happened).
  StalledWrite(int fd, std::string_view bytes, std::size_t first_part);
  // Releases the write and waits for it.
  ~StalledWrite();
  StalledWrite(const StalledWrite&) = delete;
  StalledWrite& operator=(const StalledWrite&) = delete;

  bool held() const { return held_; }
  const std::string& why() const { return why_; }
  // Supplies the missing page: the write goes on to its end. What write() returned, or nothing
  // when it was never held.
  std::optional<ssize_t> release();

 private:
  int uffd_ = -1;
  char* pages_ = nullptr;
  std::size_t page_ = 0;
  bool held_ = false;
  bool released_ = false;
  std::string why_;
  std::string rest_;
  ssize_t written_ = -1;
  std::atomic<bool> finished_{false};
  std::thread writer_;
};

}  // namespace zelkor::testing
