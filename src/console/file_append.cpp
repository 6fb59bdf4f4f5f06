#include "console/file_append.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

// Reserves room for `length` more bytes behind the end of the file. False only when the
// system says there is no room; a file system that cannot reserve is written all the same.
bool reserve_room(int fd, std::size_t length) {
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return true;
  for (;;) {
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, status.st_size, static_cast<off_t>(length)) == 0) {
      return true;
    }
    if (errno == EINTR) continue;
    return errno != ENOSPC && errno != EDQUOT && errno != EFBIG;
  }
}

}  // namespace

int append_line(int fd, std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (!reserve_room(fd, bytes.size())) return 75;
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
