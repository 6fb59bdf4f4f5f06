#include "console/file_append.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "console/file_cut_line.h"
#include "console/file_lock.h"

namespace zelkor::console::detail {

namespace {

int error_number_of(int os_error) {
  switch (os_error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return 70;
    default:
      return 75;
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

// Reserves room for `length` more bytes behind the end of a regular file of `size` bytes.
// False only when the system says there is no room; a file system that cannot reserve is
// written all the same.
bool reserve_room(int fd, off_t size, std::size_t length) {
  if (!within_size_limit(size, length)) return false;
  for (;;) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, size, static_cast<off_t>(length)) == 0) return true;
    if (errno == EINTR) continue;
    return errno != ENOSPC && errno != EDQUOT && errno != EFBIG;
  }
}

}  // namespace

int append_line(int fd, std::string_view bytes) {
  if (bytes.empty()) return 0;
  ignore_file_size_signal();
  // The room is reserved at the true end of the file, and no reading sees the line half
  // written.
  const FileLock lock(fd, FileLock::Exclusive);
  struct stat status;
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  // A line that a kill cut at the end of the file is ended first, in the same write: it starts
  // at a page boundary, so no kill can cut it in turn.
  std::string whole = regular ? completion_at_end_of_file(fd, status.st_size) : std::string();
  if (!whole.empty()) {
    whole.append(bytes);
    bytes = whole;
  }
  if (regular && !reserve_room(fd, status.st_size, bytes.size())) return 75;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return error_number_of(errno);
    if (written == 0) return 75;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace zelkor::console::detail
