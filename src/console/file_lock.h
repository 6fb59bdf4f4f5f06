#pragma once

// A lock on an open file for the length of one system call: shared around each read(),
// exclusive around the writing of each line, so that copies of the program in one folder
// keep out of each other's way. A line that another copy appends may span a page boundary,
// and the system lets a read() see the first part of it as the end of the file; under the
// lock a reading never sees a line half written, and a writer that ends an unended last line
// never takes another copy's line for one.
//
// The lock is on the file's last possible byte, as an open-file lock (fcntl): flock() locks,
// which backup tools, editors and sync clients take, never meet it, nor do locks on the bytes
// of the data; only a lock on the whole file by fcntl or lockf does. Another program's lock
// must not hold up the game: the wait is at most kLongestWait and ends at once on a stop
// request, and once a wait on a file has run out, the next ones on it are a single try until
// its lock is had again. Without the lock the call is made all the same (a line still goes in
// whole in its one write); held() tells the caller. A file system without such locks is read
// and written all the same.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "console/lifetime.h"

namespace zelkor::console::detail {

class FileLock {
 public:
  enum Kind { Shared, Exclusive };
  static constexpr std::chrono::milliseconds kLongestWait{200};

  FileLock(int fd, Kind kind) : fd_(fd) {
    struct stat status;
    const bool known = ::fstat(fd, &status) == 0;
    const FileId id = known ? FileId{status.st_dev, status.st_ino} : FileId{};
    const bool single_try = known && held_elsewhere().contains(id);
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
      const Outcome outcome = try_lock(kind);
      if (outcome == Outcome::Held) {
        held_ = true;
        if (single_try) held_elsewhere().forget(id);
        return;
      }
      if (outcome == Outcome::NoLocks || single_try || stop_requested()) return;
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) {
        if (known) held_elsewhere().remember(id);
        return;
      }
      std::this_thread::sleep_for(
          std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
      pause = std::min(pause * 2, std::chrono::microseconds(10'000));
    }
  }
  ~FileLock() {
    if (held_) set(F_UNLCK);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // True when the lock is held, so no other copy of the program reads or writes meanwhile.
  bool held() const { return held_; }

 private:
  enum class Outcome { Held, Busy, NoLocks };

  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

  // The files whose last wait ran out: another program holds a lock on the whole file.
  class HeldElsewhere {
   public:
    bool contains(const FileId& id) {
      const std::lock_guard guard(mutex_);
      return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
    }
    void remember(const FileId& id) {
      const std::lock_guard guard(mutex_);
      if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return;
      ids_[next_] = id;
      next_ = (next_ + 1) % ids_.size();
    }
    void forget(const FileId& id) {
      const std::lock_guard guard(mutex_);
      std::replace(ids_.begin(), ids_.end(), id, FileId{});
    }

   private:
    std::mutex mutex_;
    std::array<FileId, 8> ids_{};
    std::size_t next_ = 0;
  };

  static HeldElsewhere& held_elsewhere() {
    static HeldElsewhere files;
    return files;
  }

  int set(short type) const {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = std::numeric_limits<off_t>::max();
    lock.l_len = 1;
    int result;
    do {
      result = ::fcntl(fd_, F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
  }

  Outcome try_lock(Kind kind) const {
    const int error = set(kind == Shared ? F_RDLCK : F_WRLCK);
    if (error == 0) return Outcome::Held;
    return error == EAGAIN || error == EACCES ? Outcome::Busy : Outcome::NoLocks;
  }

  int fd_;
  bool held_ = false;
};

}  // namespace zelkor::console::detail
