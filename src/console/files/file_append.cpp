#include "console/files/file_append.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>

#include "console/files/file_lock.h"
#include "console/files/line_going_in.h"
#include "console/interrupted_call.h"

namespace zelkor::console::detail {

namespace {

ErrorNumber error_number_of(int os_error) {
  switch (os_error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ErrorNumber::permission_denied;
    default:
      return ErrorNumber::path_file_access_error;
  }
}

// A write past the process's file size limit would end the program with SIGXFSZ, cutting the
// line it was writing; ignored, the write fails with EFBIG instead and is reported.
void ignore_file_size_signal() {
  static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

// True when `length` more bytes behind `size` stay within the process's file size limit,
// which the reservation below does not see (it keeps the file's size).
bool within_size_limit(off_t size, std::size_t length) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  return static_cast<rlim_t>(size) + length <= limit.rlim_cur;
}

// The room a file system that cannot reserve (ext2) reports: a line that needs more new
// blocks than are free is refused before it is written. Root may use the blocks kept back for
// it. The count is the data blocks only; a block the file system needs for its own records
// can still run short, and append_line then takes the part written back.
bool room_reported(int fd, off_t size, std::size_t length) {
  struct statvfs file_system;
  if (::fstatvfs(fd, &file_system) != 0 || file_system.f_frsize == 0) return true;
  const auto block = static_cast<off_t>(file_system.f_frsize);
  const off_t blocks_now = (size + block - 1) / block;
  const off_t blocks_after = (size + static_cast<off_t>(length) + block - 1) / block;
  const auto needed = static_cast<fsblkcnt_t>(blocks_after - blocks_now);
  const fsblkcnt_t free = ::geteuid() == 0 ? file_system.f_bfree : file_system.f_bavail;
  return needed <= free;
}

// Reserves room for `length` more bytes behind the end of a regular file of `size` bytes.
// False only when there is no room for them.
bool reserve_room(int fd, off_t size, std::size_t length) {
  if (!within_size_limit(size, length)) return false;
  const int reserved = retry_interrupted(
      [&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, size, static_cast<off_t>(length)); });
  if (reserved == 0) return true;
  if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return false;
  return room_reported(fd, size, length);
}

// The bytes that end the last line of the regular file of `size` bytes open on `fd`: nothing
// when its last byte is a line end (but what the caller's ending gives for a line cut after its
// CR), what the caller's ending gives for the last line, else CR LF. Reads the end of the file
// on a descriptor of its own, since `fd` may be open for writing only; nothing when it cannot.
std::string completion_at_end_of_file(int fd, off_t size, LineEnding ending_of) {
  if (size <= 0) return "";
  const int reader = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
  if (reader < 0) return "";
  const off_t from = size > static_cast<off_t>(kUnendedLineBytesSeen)
                         ? size - static_cast<off_t>(kUnendedLineBytesSeen)
                         : 0;
  char bytes[kUnendedLineBytesSeen];
  const ssize_t got = retry_interrupted([&] { return ::pread(reader, bytes, sizeof bytes, from); });
  ::close(reader);
  if (got <= 0) return "";
  const std::string_view end(bytes, static_cast<std::size_t>(got));
  const char last = end.back();
  if (last == '\n') return "";
  // A lone CR ends a line too; only a line the caller's ending knows gets its LF.
  const std::size_t line_end = end.find_last_of(last == '\r' ? "\n" : "\r\n");
  // The whole of a last line of more bytes than that is not seen, nor given to the caller.
  const bool whole_tail = line_end != std::string_view::npos || from == 0;
  std::string ending;
  if (whole_tail && ending_of != nullptr) {
    ending = ending_of(line_end == std::string_view::npos ? end : end.substr(line_end + 1));
  }
  if (ending.empty() && last != '\r') ending = "\r\n";
  return ending;
}

// Returns once a write() that another process is putting into the file has finished: the
// room reservation takes the file's inode lock, which such a write holds. False when the file
// system cannot reserve room (ext2), so nothing here can wait for it.
bool wait_for_write_in_flight(int fd, off_t size) {
  return retry_interrupted([&] { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, size, 1); }) == 0;
}

// The bytes that end the file's unended last line before the next line; the caller holds the
// lock (where the file system has locks), so no other copy is writing. An unended tail at a page
// boundary may still be another program's line going in (line_going_in.h): it is ended only once a
// write in flight has been waited for and the file has stayed as it was; where nothing can wait, it
// is left as it is. `size` becomes the size last seen.
std::string ending_of_last_line(int fd, off_t& size, LineEnding ending_of) {
  // Each look after the first follows a write that finished: a bound on writes, not on time.
  constexpr int kLooks = 8;
  for (int look = 0; look < kLooks; ++look) {
    std::string ending = completion_at_end_of_file(fd, size, ending_of);
    if (ending.empty() || !at_page_boundary(size)) return ending;
    if (!wait_for_write_in_flight(fd, size)) return "";
    struct stat status;
    if (::fstat(fd, &status) != 0) return "";
    if (status.st_size == size) return ending;
    size = status.st_size;
  }
  return "";
}

// The file as this process last left it after a line end: a file that still has that size and
// has not been changed since (its change time, which no program can set back) ends in that
// line end, and its tail need not be read again.
class OwnLineEnd {
 public:
  bool at(const struct stat& file) {
    const std::lock_guard guard(mutex_);
    const struct stat* last = find(file);
    return last != nullptr && last->st_size == file.st_size &&
           last->st_ctim.tv_sec == file.st_ctim.tv_sec &&
           last->st_ctim.tv_nsec == file.st_ctim.tv_nsec;
  }
  void set(int fd) {
    struct stat file;
    if (::fstat(fd, &file) != 0) return;
    const std::lock_guard guard(mutex_);
    struct stat* last = find(file);
    if (last == nullptr) {
      last = &files_[next_];
      next_ = (next_ + 1) % files_.size();
    }
    *last = file;
  }
  void forget(const struct stat& file) {
    const std::lock_guard guard(mutex_);
    if (struct stat* last = find(file)) *last = {};
  }

 private:
  struct stat* find(const struct stat& file) {
    for (struct stat& last : files_) {
      if (last.st_ino != 0 && last.st_dev == file.st_dev && last.st_ino == file.st_ino) {
        return &last;
      }
    }
    return nullptr;
  }

  std::mutex mutex_;
  // The two learning files, and room for more.
  std::array<struct stat, 4> files_{};
  std::size_t next_ = 0;
};

OwnLineEnd& own_line_end() {
  static OwnLineEnd end;
  return end;
}

// Takes back the part of a line that went in when the rest could not, while it is still the
// end of the file. The caller holds the lock, so no other copy appended after it; a size
// other than the end of the part means another program did, and the part then stays.
void take_back(int fd, off_t start, std::size_t part) {
  struct stat status;
  if (::fstat(fd, &status) != 0 || status.st_size != start + static_cast<off_t>(part)) return;
  retry_interrupted([&] { return ::ftruncate(fd, start); });
}

}  // namespace

std::optional<ErrorNumber> append_line(int fd, std::string_view bytes, LineEnding ending_of) {
  if (bytes.empty()) return std::nullopt;
  ignore_file_size_signal();
  // Under the lock no other copy is writing, so the room is reserved at the true end of the
  // file and an unended tail is no copy's line going in. Without it nothing is written: another
  // copy's line may be going in, and so may the line of a copy that does not know this rule.
  const FileLock lock(fd);
  if (lock.refused()) return ErrorNumber::permission_denied;
  struct stat status;
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  off_t size = regular ? status.st_size : 0;
  // An unended last line is ended first, in the same write, so the new line starts a line of
  // its own.
  std::string whole = regular && !own_line_end().at(status)
                          ? ending_of_last_line(fd, size, ending_of)
                          : std::string();
  if (!whole.empty()) {
    whole.append(bytes);
    bytes = whole;
  }
  // The system takes a write's bytes as it copies them, and a source page that is not at hand
  // (swapped out, say) would stop the copy there, so that the file could end inside the line
  // where no page of the file ends. Copied into one page of memory first, a line is only ever
  // seen cut at a page boundary of the file, as readings expect.
  alignas(kLongestLineGoingIn) char staged[kLongestLineGoingIn];
  if (bytes.size() <= sizeof staged) {
    std::memcpy(staged, bytes.data(), bytes.size());
    bytes = {staged, bytes.size()};
  }
  if (regular && !reserve_room(fd, size, bytes.size())) return ErrorNumber::path_file_access_error;
  std::size_t done = 0;
  std::optional<ErrorNumber> error;
  while (done < bytes.size()) {
    const ssize_t written =
        retry_interrupted([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    if (written <= 0) {
      error = written < 0 ? error_number_of(errno) : ErrorNumber::path_file_access_error;
      if (done > 0 && regular && lock.held()) take_back(fd, size, done);
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (!regular) return error;
  // Without locks on this file system another copy may have written behind the line: the next
  // append looks.
  if (!error && bytes.back() == '\n' && lock.held()) {
    own_line_end().set(fd);
  } else {
    own_line_end().forget(status);
  }
  return error;
}

}  // namespace zelkor::console::detail
