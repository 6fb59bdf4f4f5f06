/*
 * Toggles the append-only flag through the FS_IOC_GETFLAGS and FS_IOC_SETFLAGS ioctls. AppendOnly
 * creates any missing files, flags each one when it is constructed and clears each one when it is
 * destroyed.
 */
#include "reliability/append_only.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <utility>

namespace zelkor::reliability {

bool set_append_only(const std::string& file, bool on) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Only FS_APPEND_FL changes, and the other flags read back are written unchanged.
    flags = on ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

AppendOnly::AppendOnly(std::vector<std::string> files) : files_(std::move(files)) {
  active_ = true;
  for (const std::string& f : files_) {
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) ::close(fd);
    // The call comes first, so every later file is still flagged after one fails, and active_
    // stays true only if all succeed.
    active_ = set_append_only(f, true) && active_;
  }
}

AppendOnly::~AppendOnly() {
  for (const std::string& f : files_) set_append_only(f, false);
}

}  // namespace zelkor::reliability
