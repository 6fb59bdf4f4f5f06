/*
 * Keeps a read buffer topped up from a file descriptor: attach readies it, refill slides unread
 * bytes to the front and reads more under a shared lock, and detach marks it drained so later
 * refills read nothing. A byte 26 ends the data, and nothing from it on is kept.
 */
#include "console/file_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/file_lock.h"
#include "console/lifetime.h"

namespace zelkor::console::detail {

namespace {
constexpr char kEndOfData = 26;
}  // namespace

void InputBuffer::attach(int fd) {
  if (!buffer_) buffer_ = std::make_unique<char[]>(kCapacity);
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
  // Refills for two bytes when fewer are buffered; kEnd when the data ends first.
  if (pos_ + 1 >= end_ && !refill(2)) return kEnd;
  return pos_ + 1 < end_ ? static_cast<unsigned char>(buffer_[pos_ + 1]) : kEnd;
}

bool InputBuffer::refill(std::size_t wanted) {
  if (drained_) return false;
  const std::size_t kept = end_ - pos_;
  if (kept > 0 && pos_ > 0) std::memmove(buffer_.get(), buffer_.get() + pos_, kept);
  pos_ = 0;
  end_ = kept;
  const std::size_t before = end_;
  // Reads at least once, then until `wanted` bytes are buffered, the buffer is full or the data
  // ends.
  while (!drained_ && end_ < kCapacity && (end_ == before || end_ < wanted)) {
    ssize_t got;
    {
      const FileLock lock(fd_, FileLock::Shared);
      got = ::read(fd_, buffer_.get() + end_, kCapacity - end_);
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ++read_failures_;
      // A failed read raises error 75 and ends the data.
      raise_error(75);
      drained_ = true;
      break;
    }
    if (got == 0) {
      drained_ = true;
      break;
    }
    const char* fresh = buffer_.get() + end_;
    const void* stop = std::memchr(fresh, kEndOfData, static_cast<std::size_t>(got));
    if (stop != nullptr) {
      end_ += static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
      drained_ = true;
      break;
    }
    end_ += static_cast<std::size_t>(got);
  }
  // True only when this call added bytes.
  return end_ > before;
}

}  // namespace zelkor::console::detail
