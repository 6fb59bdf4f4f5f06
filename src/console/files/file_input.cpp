#include "console/files/file_input.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "console/files/line_going_in.h"
#include "console/interrupted_call.h"
#include "console/lifetime.h"

namespace zelkor::console {

namespace {
constexpr char kEndOfData = 26;
// Where each read() lands. The system copies fastest when the bytes land at the same place in
// a cache line as they stand in the page they come from, and reads of whole buffers keep the
// file's offset at a multiple of the buffer.
constexpr std::size_t kLineAlignment = 64;
// In front of where each read() lands: the unread bytes (fewer than a window) and a held tail.
constexpr std::size_t kFrontRoom = InputBuffer::kLongestWindow + detail::kLongestLineGoingIn;
static_assert(kFrontRoom % kLineAlignment == 0);

bool is_line_end(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

void InputBuffer::attach(int fd) {
  if (!buffer_) {
    auto* bytes = static_cast<char*>(std::aligned_alloc(kLineAlignment, kFrontRoom + kCapacity));
    if (bytes == nullptr) throw std::bad_alloc();
    buffer_.reset(bytes);
  }
  fd_ = fd;
  pos_ = 0;
  end_ = 0;
  read_end_ = 0;
  file_offset_ = 0;
  in_long_line_ = false;
  drained_ = false;
}

void InputBuffer::detach() {
  fd_ = -1;
  pos_ = 0;
  end_ = 0;
  read_end_ = 0;
  drained_ = true;
}

int InputBuffer::peek_second() {
  if (pos_ + 1 >= end_ && !refill(2)) return kEnd;
  return pos_ + 1 < end_ ? static_cast<unsigned char>(buffer_.get()[pos_ + 1]) : kEnd;
}

std::size_t InputBuffer::end_to_show() {
  const char* const bytes = buffer_.get();
  const std::size_t unshown = read_end_ - end_;
  // A line end among the last bytes leaves a tail short enough to hold.
  const std::size_t looked = std::min(unshown, detail::kLongestLineGoingIn + 1);
  for (std::size_t at = read_end_; at > read_end_ - looked; --at) {
    if (is_line_end(bytes[at - 1])) {
      in_long_line_ = false;
      return at;
    }
  }
  if (in_long_line_ || unshown > detail::kLongestLineGoingIn) {
    in_long_line_ = true;
    return read_end_;
  }
  return end_;
}

bool InputBuffer::refill(std::size_t wanted) {
  if (drained_) return false;
  // The unread bytes are fewer than `wanted`; they and a held tail go just in front of where
  // the read lands.
  const std::size_t unread = end_ - pos_;
  const std::size_t kept = read_end_ - pos_;
  char* const bytes = buffer_.get();
  if (kept > 0) std::memmove(bytes + kFrontRoom - kept, bytes + pos_, kept);
  pos_ = kFrontRoom - kept;
  end_ = pos_ + unread;
  read_end_ = kFrontRoom;
  const std::size_t before = end_;
  const std::size_t full = kFrontRoom + kCapacity;
  while (!drained_ && read_end_ < full && (end_ == before || end_ - pos_ < wanted)) {
    const ssize_t got =
        detail::retry_interrupted([&] { return ::read(fd_, bytes + read_end_, full - read_end_); });
    if (got <= 0) {
      if (got < 0) {
        ++read_failures_;
        raise_error(ErrorNumber::path_file_access_error);
      }
      drained_ = true;
      // At the end of the file a held tail is the last line; at a page boundary it may be going
      // in, and is not read.
      if (got < 0 || !detail::at_page_boundary(file_offset_)) end_ = read_end_;
      read_end_ = end_;
      break;
    }
    file_offset_ += got;
    const char* fresh = bytes + read_end_;
    const void* stop = std::memchr(fresh, kEndOfData, static_cast<std::size_t>(got));
    if (stop != nullptr) {
      read_end_ += static_cast<std::size_t>(static_cast<const char*>(stop) - fresh);
      end_ = read_end_;
      drained_ = true;
      break;
    }
    read_end_ += static_cast<std::size_t>(got);
    end_ = end_to_show();
  }
  return end_ > before;
}

}  // namespace zelkor::console
