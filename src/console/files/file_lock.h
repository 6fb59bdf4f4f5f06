#pragma once

// The copies' lock: an exclusive lock on an open file around the writing of each line, so that
// copies of the program in one folder keep out of each other's way. A copy writes a line only
// while it holds the lock, so while one copy holds it, no other copy's line can be going in.
// Readings take no lock: they never read a line that may be going in (file_input.h).
//
// The lock is on the file's last possible byte, as an open-file lock (fcntl): flock() locks,
// which backup tools, editors and sync clients take, never meet it, nor do locks on the bytes
// of the data; only a lock on the whole file by fcntl or lockf does. Another program's lock
// must not hold up the game: the wait is at most kLongestWait, ends on a stop request within
// one pause (at most 10 ms), and once a wait on a file has run out, the next ones on it are a
// single try until its lock is had again. When the lock cannot be had, refused() says so and
// the append writes nothing. A file system without such locks is written all the same.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <limits>
#include <mutex>
#include <thread>

#include "console/interrupted_call.h"
#include "console/lifetime.h"

namespace zelkor::console::detail {

class FileLock {
 public:
  static constexpr std::chrono::milliseconds kLongestWait{200};
  static constexpr int kYields = 16;

  explicit FileLock(int fd) : fd_(fd) {
    // Which file it is matters only once a wait has run out, and costs a call.
    FileId id;
    const auto known = [&] {
      struct stat status;
      if (id == FileId{} && ::fstat(fd, &status) == 0) id = {status.st_dev, status.st_ino};
      return id != FileId{};
    };
    const bool single_try = !held_elsewhere().empty() && known() && held_elsewhere().contains(id);
    std::chrono::steady_clock::time_point deadline;
    auto pause = std::chrono::microseconds(50);
    for (int busy = 0;; ++busy) {
      const Outcome outcome = try_lock();
      if (outcome == Outcome::Held) {
        held_ = true;
        if (single_try) held_elsewhere().forget(id);
        return;
      }
      if (outcome == Outcome::NoLocks) return;
      if (single_try || stop_requested()) {
        refused_ = true;
        return;
      }
      const auto now = std::chrono::steady_clock::now();
      if (busy == 0) deadline = now + kLongestWait;
      if (now >= deadline) {
        refused_ = true;
        if (known()) held_elsewhere().remember(id);
        return;
      }
      // Another copy holds its lock for microseconds: a few yields mostly find it free
      // again, at less cost than the shortest sleep.
      if (busy < kYields) {
        std::this_thread::yield();
        continue;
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

  // True when the lock is held, so no other copy of the program writes meanwhile.
  bool held() const { return held_; }
  // True when the file system has such locks but this one could not be had: another copy or
  // another program holds a lock that conflicts, or a stop ended the wait.
  bool refused() const { return refused_; }

 private:
  enum class Outcome { Held, Busy, NoLocks };

  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

  // The files whose last wait ran out: another program holds a lock on the whole file, or a
  // copy holds the lock and does not go on.
  class HeldElsewhere {
   public:
    bool empty() const { return count_.load(std::memory_order_relaxed) == 0; }
    bool contains(const FileId& id) {
      const std::lock_guard guard(mutex_);
      return std::find(ids_.begin(), ids_.end(), id) != ids_.end();
    }
    void remember(const FileId& id) {
      const std::lock_guard guard(mutex_);
      if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return;
      if (ids_[next_] == FileId{}) count_.fetch_add(1, std::memory_order_relaxed);
      ids_[next_] = id;
      next_ = (next_ + 1) % ids_.size();
    }
    void forget(const FileId& id) {
      const std::lock_guard guard(mutex_);
      const auto at = std::find(ids_.begin(), ids_.end(), id);
      if (at == ids_.end()) return;
      *at = FileId{};
      count_.fetch_sub(1, std::memory_order_relaxed);
    }

   private:
    std::mutex mutex_;
    std::atomic<std::size_t> count_{0};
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
    const int result = retry_interrupted([&] { return ::fcntl(fd_, F_OFD_SETLK, &lock); });
    return result == 0 ? 0 : errno;
  }

  Outcome try_lock() const {
    const int error = set(F_WRLCK);
    if (error == 0) return Outcome::Held;
    return error == EAGAIN || error == EACCES ? Outcome::Busy : Outcome::NoLocks;
  }

  int fd_;
  bool held_ = false;
  bool refused_ = false;
};

}  // namespace zelkor::console::detail
