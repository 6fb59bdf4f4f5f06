#pragma once

// A lock on an open file for the length of one system call: shared around each read(),
// exclusive around the writing of each line. A line that another copy of the program appends
// may span a page boundary, and the system lets a read() see the first part of it as the end
// of the file; with the lock a reading never sees a line half written. The lock is advisory
// and held only for that call, so no other program is shut out of the learning files, and a
// file system that has no such locks is read and written all the same.

#include <sys/file.h>

#include <cerrno>

namespace zelkor::console::detail {

class FileLock {
 public:
  enum Kind { Shared = LOCK_SH, Exclusive = LOCK_EX };

  FileLock(int fd, Kind kind) : fd_(fd) {
    while (::flock(fd_, kind) != 0) {
      if (errno != EINTR) {
        fd_ = -1;
        return;
      }
    }
  }
  ~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

 private:
  int fd_;
};

}  // namespace zelkor::console::detail
