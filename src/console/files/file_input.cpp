#include "console/files/file_input.h"

#include <unistd.h>

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

#include "console/files/file_lock.h"
#include "console/interrupted_call.h"
#include "console/lifetime.h"

namespace zelkor::console {

namespace {
constexpr char kEndOfData = 26;
// Where each read() lands. The system copies fastest when the bytes land at the same place in
// a cache line as they stand in the page they come from, and reads of whole buffers keep the
// file's offset at a multiple of the buffer.
constexpr std::size_t kLineAlignment = 64;
static_assert(InputBuffer::kLongestWindow % kLineAlignment == 0);
// True when the file read so far may end in another copy's line going in: at a page
// boundary, in no line end.
constexpr int kSecondLooks = 3;
bool line_going_in(int fd) {
  const off_t at = ::lseek(fd, 0, SEEK_CUR);
  if (!detail::at_page_boundary(at)) return false;
  char last;
  return ::pread(fd, &last, 1, at - 1) == 1 && last != '\n' && last != '\r';
}

}  // namespace

void InputBuffer::attach(int fd) {
  if (!buffer_) {
    auto* bytes =
        static_cast<char*>(std::aligned_alloc(kLineAlignment, kLongestWindow + kCapacity));
    if (bytes == nullptr) throw std::bad_alloc();
    buffer_.reset(bytes);
  }
  fd_ = fd;
  pos_ = 0;
  end_ = 0;
  drained_ = false;
}

void InputBuffer::detach() {
  fd_ = -1;
  pos_ = 0;
  end_ = 0;
  drained_ = true;
}

int InputBuffer::peek_second() {
  if (pos_ + 1 >= end_ && !refill(2)) return kEnd;
  return pos_ + 1 < end_ ? static_cast<unsigned char>(buffer_.get()[pos_ + 1]) : kEnd;
}

bool InputBuffer::refill(std::size_t wanted) {
  if (drained_) return false;
  // The unread bytes are fewer than `wanted` and go just in front of where the read lands.
  const std::size_t kept = end_ - pos_;
  char* const bytes = buffer_.get();
  if (kept > 0) std::memmove(bytes + kLongestWindow - kept, bytes + pos_, kept);
  pos_ = kLongestWindow - kept;
  end_ = kLongestWindow;
  const std::size_t before = end_;
  const std::size_t full = kLongestWindow + kCapacity;
  int second_looks = 0;
  while (!drained_ && end_ < full && (end_ == before || end_ - pos_ < wanted)) {
    ssize_t got;
    bool locked;
    {
      const detail::FileLock lock(fd_, detail::FileLock::Shared);
      locked = lock.held();
      got = detail::retry_interrupted([&] { return ::read(fd_, bytes + end_, full - end_); });
    }
    if (got == 0 && !locked && second_looks < kSecondLooks && line_going_in(fd_)) {
      ++second_looks;
      std::this_thread::sleep_for(detail::kLineGoingInPause);
      continue;
    }
    if (got < 0) {
      ++read_failures_;
      raise_error(ErrorNumber::path_file_access_error);
      drained_ = true;
      break;
    }
    if (got == 0) {
      drained_ = true;
      break;
    }
    const char* fresh = bytes + end_;
    const void* stop = std::memchr(fresh, kEndOfData, static_cast<std::size_t>(got));
    if (stop != nullptr) {
      end_ += static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
      drained_ = true;
      break;
    }
    end_ += static_cast<std::size_t>(got);
  }
  return end_ > before;
}

}  // namespace zelkor::console
