#pragma once

// The reading side of an open sequential file: a large buffer filled by plain read() calls,
// seen as a stream of bytes by the field reader and by readers of a line form of their own. A byte
// 26 ends the data wherever it stands, so the buffer never shows it or anything after it. A read()
// that fails raises error 75 once and ends the data, so no reading loop can meet the same failure
// again and again.
//
// An unended last line that ends at a page boundary may be a line another process is still
// writing (line_going_in.h), so it is not read: the data ends at the line end before it. To that
// end the bytes after the last line end read so far are shown only once a line end follows them
// or the end of the file shows what they are. A tail longer than kLongestLineGoingIn is no line
// going in and is shown as it comes. A line going in shows only up to a page boundary, so the
// readings need no lock to keep out of the way of the copies that append.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace zelkor::console {

class InputBuffer {
 public:
  // Large reads beat mmap on this kind of machine (page faults are dear in a VM).
  static constexpr std::size_t kCapacity = 128 * 1024;
  // The most bytes window() may be asked for.
  static constexpr std::size_t kLongestWindow = 256;
  // What peek() returns once the data has ended.
  static constexpr int kEnd = -1;

  // Starts reading the descriptor from its first byte. The buffer is allocated once and
  // kept, so opening a file many times costs no fresh memory.
  void attach(int fd);
  void detach();

  // The next byte, or kEnd when the data has ended.
  int peek() {
    if (pos_ < end_) return static_cast<unsigned char>(buffer_.get()[pos_]);
    return refill(0) ? static_cast<unsigned char>(buffer_.get()[pos_]) : kEnd;
  }
  // The byte after the next one, or kEnd.
  int peek_second();
  // Passes over the byte that peek() just returned.
  void advance() { ++pos_; }

  // At least `wanted` (at most kLongestWindow) buffered bytes from the current position when
  // the data holds that many, else every byte left. Reads no further than needed.
  std::string_view window(std::size_t wanted) {
    if (end_ - pos_ < wanted) refill(wanted);
    return {buffer_.get() + pos_, end_ - pos_};
  }
  // The buffered bytes from the current position, reading more when none are left; empty
  // once the data has ended.
  std::string_view available() {
    if (pos_ == end_) refill(0);
    return {buffer_.get() + pos_, end_ - pos_};
  }
  // Passes over `count` bytes of the last window.
  void skip(std::size_t count) { pos_ += count; }

  // Failed read() calls so far; a field compares the figure before and after.
  std::uint64_t read_failures() const { return read_failures_; }

 private:
  // Keeps the unread bytes, reads more behind them; false when nothing more came.
  bool refill(std::size_t wanted);
  // Where the shown bytes may end once more have been read: after the last line end, or after
  // every byte read when the line they end in is too long to be held back.
  std::size_t end_to_show();

  struct Release {
    void operator()(char* bytes) const { std::free(bytes); }
  };

  int fd_ = -1;
  // kFrontRoom bytes of room for the unread bytes and a held tail, then kCapacity bytes that
  // each read() fills from the start.
  std::unique_ptr<char, Release> buffer_;
  std::size_t pos_ = 0;
  // The end of the bytes shown.
  std::size_t end_ = 0;
  // The end of the bytes read; those from end_ on are a tail held back.
  std::size_t read_end_ = 0;
  // The bytes read from the file so far: where the file ended when a read() found its end.
  off_t file_offset_ = 0;
  // The shown bytes end inside a line too long to be held back.
  bool in_long_line_ = false;
  // The end of the file, a byte 26 or a failed read was met: nothing more is read.
  bool drained_ = false;
  std::uint64_t read_failures_ = 0;
};

// The input of file `number` when it is open for reading, else nullptr: a reader of its own
// line form may take whole lines straight from the buffer.
InputBuffer* input_of(int number);

}  // namespace zelkor::console
