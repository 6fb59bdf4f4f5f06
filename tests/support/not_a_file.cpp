/*
 * Makes, under a given name in the current folder, each kind of non-regular entry a test can put
 * where a learning file belongs, and checks afterwards that the entry is still that kind. Each
 * maker returns false instead of throwing, so a test can skip a kind the system refuses.
 */
#include "support/not_a_file.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace zelkor::testing {

namespace {

bool fifo(const std::string& name) {
  return ::mkfifo(name.c_str(), 0666) == 0;
}

// The numbers of the null device; needs the right to make devices.
bool character_device(const std::string& name) {
  return ::mknod(name.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

// A socket that nobody listens on any more: its entry stays.
bool socket_entry(const std::string& name) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path and its terminating null must both fit in sun_path.
  if (name.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

bool symlink_to_a_fifo(const std::string& name) {
  // The fifo is made next to the link, and the link's relative target resolves from the link's own
  // folder.
  const std::string target = name + ".fifo";
  return fifo(target) && ::symlink(target.c_str(), name.c_str()) == 0;
}

bool symlink_to_a_character_device(const std::string& name) {
  return ::symlink("/dev/null", name.c_str()) == 0;
}

}  // namespace

const std::vector<NotAFile>& not_a_file_kinds() {
  static const std::vector<NotAFile> kinds = {
      {"fifo", fifo},
      {"character_device", character_device},
      {"socket", socket_entry},
      {"symlink_to_a_fifo", symlink_to_a_fifo},
      {"symlink_to_a_character_device", symlink_to_a_character_device},
  };
  return kinds;
}

bool is_still_not_a_file(const std::string& name) {
  struct stat status;
  // stat follows links, so a link kind is judged by its target. A removed entry, or a regular file
  // put in its place, gives false.
  return ::stat(name.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && status.st_size == 0;
}

}  // namespace zelkor::testing
