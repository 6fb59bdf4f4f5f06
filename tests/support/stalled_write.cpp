/*
 * Checks that userfaultfd works, then spreads a write's bytes across two anonymous pages. The
 * kernel copies the first part, then stops on the untouched second page, which is registered for
 * missing-page faults. The constructor starts the write on a thread of its own and returns once
 * the fault message arrives. release() fills that page with the remaining bytes so the write can
 * finish, then joins the thread. The destructor releases before it unmaps, so the write never
 * reads unmapped memory.
 */
#include "support/stalled_write.h"

#include <fcntl.h>
#include <linux/userfaultfd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zelkor::testing {

namespace {

// Only a hang reaches this.
constexpr int kFaultBoundMs = 60'000;

int open_userfaultfd() {
  // The UFFDIO_API handshake must succeed before the descriptor can register any memory.
  const int uffd = static_cast<int>(::syscall(SYS_userfaultfd, O_CLOEXEC));
  if (uffd < 0) return -1;
  uffdio_api api{};
  api.api = UFFD_API;
  if (::ioctl(uffd, UFFDIO_API, &api) != 0) {
    ::close(uffd);
    return -1;
  }
  return uffd;
}

}  // namespace

std::string StalledWrite::unavailable() {
  const int uffd = open_userfaultfd();
  if (uffd >= 0) {
    ::close(uffd);
    return "";
  }
  return std::string("userfaultfd is not available (") + std::strerror(errno) +
         "): it needs root or vm.unprivileged_userfaultfd=1";
}

StalledWrite::StalledWrite(int fd, std::string_view bytes, std::size_t first_part) {
  page_ = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Example: with 4096-byte pages, 100 bytes and a first part of 30, the 30 bytes end the first
  // page and the other 70 start the second.
  if (first_part == 0 || first_part >= bytes.size() || bytes.size() - first_part > page_) {
    why_ = "the first part must leave 1 to a page of bytes for the second page";
    return;
  }
  uffd_ = open_userfaultfd();
  if (uffd_ < 0) {
    why_ = unavailable();
    return;
  }
  void* pages =
      ::mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) {
    why_ = std::string("mmap: ") + std::strerror(errno);
    return;
  }
  pages_ = static_cast<char*>(pages);
  char* const second = pages_ + page_;
  // Only the first page is touched here; the second stays unpopulated, which is what makes the
  // write fault.
  std::memcpy(second - first_part, bytes.data(), first_part);
  rest_.assign(bytes.substr(first_part));
  uffdio_register region{};
  region.range.start = reinterpret_cast<unsigned long>(second);
  region.range.len = page_;
  region.mode = UFFDIO_REGISTER_MODE_MISSING;
  if (::ioctl(uffd_, UFFDIO_REGISTER, &region) != 0) {
    why_ = std::string("UFFDIO_REGISTER: ") + std::strerror(errno);
    return;
  }
  const char* const from = second - first_part;
  const std::size_t length = bytes.size();
  writer_ = std::thread([this, fd, from, length] {
    written_ = ::write(fd, from, length);
    finished_ = true;
  });
  // Looks in slices, so that a write that fails at once is not waited for.
  pollfd event{uffd_, POLLIN, 0};
  int waited_ms = 0;
  // This allows up to 6,000 slices of 10 ms before giving up.
  while (::poll(&event, 1, 10) != 1) {
    if (finished_ || (waited_ms += 10) >= kFaultBoundMs) {
      why_ = "the write ended, or never reached the missing page";
      return;
    }
  }
  uffd_msg message{};
  if (::read(uffd_, &message, sizeof message) != static_cast<ssize_t>(sizeof message) ||
      message.event != UFFD_EVENT_PAGEFAULT) {
    why_ = "no page fault came from the write";
    return;
  }
  // held_ becomes true only after a fault message has been read.
  held_ = true;
}

std::optional<ssize_t> StalledWrite::release() {
  // Later calls, and a write that was never started, return the stored result without touching the
  // page again.
  if (released_ || !writer_.joinable()) return held_ ? std::optional(written_) : std::nullopt;
  released_ = true;
  // The page that was missing, with the rest of the bytes at its start.
  std::vector<char> page(page_, 0);
  // rest_ fits, because the constructor keeps it within one page; the bytes after it stay zero.
  std::memcpy(page.data(), rest_.data(), rest_.size());
  uffdio_copy copy{};
  copy.dst = reinterpret_cast<unsigned long>(pages_ + page_);
  copy.src = reinterpret_cast<unsigned long>(page.data());
  copy.len = page_;
  // EEXIST means the page is already present, so the write can go on.
  if (::ioctl(uffd_, UFFDIO_COPY, &copy) != 0 && errno != EEXIST) {
    // The page cannot be supplied: unregistering lets the write fault it in as zeros.
    uffdio_range range{reinterpret_cast<unsigned long>(pages_ + page_), page_};
    ::ioctl(uffd_, UFFDIO_UNREGISTER, &range);
  }
  writer_.join();
  return held_ ? std::optional(written_) : std::nullopt;
}

StalledWrite::~StalledWrite() {
  release();
  if (pages_ != nullptr) ::munmap(pages_, 2 * page_);
  if (uffd_ >= 0) ::close(uffd_);
}

}  // namespace zelkor::testing
