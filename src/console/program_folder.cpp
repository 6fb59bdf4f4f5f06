/*
 * Makes the current directory the folder that holds the running program. It first reads the
 * /proc/self/exe link. Failing that, it takes the path the program was started by and follows the
 * symbolic links of its last name, entering the folder only when the file reached has the
 * program's device and inode. Folders are O_PATH handles, entered one name at a time.
 */
#include "console/program_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace zelkor::console {

namespace {

constexpr int kMostLinksFollowed = 40;

// A folder held open without any rights to its content; closed when it goes.
class Folder {
 public:
  explicit Folder(int fd = -1) : fd_(fd) {}
  Folder(Folder&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Folder& operator=(Folder&& other) noexcept {
    // Swapping hands the old descriptor to other, whose destructor closes it.
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Folder() {
    if (fd_ >= 0) close(fd_);
  }
  int fd() const { return fd_; }
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_;
};

Folder open_folder_at(int at, const char* name) {
  return Folder(openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The folder `path` names (relative to `from`, or absolute), entered one name at a time.
Folder open_folder(const Folder& from, std::string_view path) {
  Folder folder =
      path.starts_with('/') ? open_folder_at(AT_FDCWD, "/") : open_folder_at(from.fd(), ".");
  while (folder.is_open() && !path.empty()) {
    const std::size_t end = path.find('/');
    const std::string name(path.substr(0, end));
    path.remove_prefix(end == std::string_view::npos ? path.size() : end + 1);
    // Empty names from doubled or trailing slashes are skipped; a failed open leaves a closed
    // Folder and ends the loop.
    if (!name.empty()) folder = open_folder_at(folder.fd(), name.c_str());
  }
  return folder;
}

// Splits a file's path into the folder that holds it and its name.
struct Place {
  Folder folder;
  std::string name;
};

bool place_of(const Folder& from, std::string_view path, Place& place) {
  const std::size_t slash = path.rfind('/');
  // Keeping the trailing slash means "/prog" resolves its folder as "/" rather than as the
  // starting folder.
  std::string_view folder_path = slash == std::string_view::npos ? "" : path.substr(0, slash + 1);
  place.name = std::string(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
  place.folder = open_folder(from, folder_path);
  // A path ending in a slash has no file name and fails.
  return place.folder.is_open() && !place.name.empty();
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string error_text(int error) {
  return std::strerror(error);
}

bool enter(const Folder& folder, std::string& why) {
  if (fchdir(folder.fd()) == 0) return true;
  why = "cannot enter the program's folder: " + error_text(errno);
  return false;
}

// The link's text, when the system gives it whole.
bool read_link(const char* link, std::string& text) {
  char buffer[PATH_MAX + 1];
  const ssize_t n = readlink(link, buffer, sizeof buffer);
  // A result that fills the buffer may be cut short, so it counts as a failure; so does a relative
  // link text.
  if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) return false;
  text.assign(buffer, static_cast<std::size_t>(n));
  return text.starts_with('/');
}

}  // namespace

bool enter_folder_holding(const char* program, const char* started_as, std::string& why) {
  struct stat target {};
  if (stat(program, &target) != 0) {
    why = "cannot find the program file: " + error_text(errno);
    return false;
  }
  const Folder here = open_folder_at(AT_FDCWD, ".");
  std::string path;
  Place place;
  if (read_link(program, path)) {
    if (place_of(here, path, place)) return enter(place.folder, why);
  }

  // The path it was started by, through the symbolic links of its last name.
  path = started_as != nullptr ? started_as : "";
  if (path.empty() || !place_of(here, path, place)) {
    why = "cannot find the folder that holds the program";
    return false;
  }
  for (int links = 0; links < kMostLinksFollowed; ++links) {
    struct stat entry {};
    if (fstatat(place.folder.fd(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) break;
    if (!S_ISLNK(entry.st_mode)) {
      // Stopping at a different file keeps the program from entering a folder whose file only
      // shares the name.
      if (!same_file(entry, target)) break;
      return enter(place.folder, why);
    }
    char buffer[PATH_MAX + 1];
    const ssize_t n = readlinkat(place.folder.fd(), place.name.c_str(), buffer, sizeof buffer);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buffer) break;
    Place next;
    // A relative link text resolves from the folder holding the link, as the system resolves it.
    if (!place_of(place.folder, std::string_view(buffer, static_cast<std::size_t>(n)), next)) break;
    place = std::move(next);
  }
  why = "cannot find the folder that holds the program";
  return false;
}

bool enter_program_folder(std::string& why) {
  // AT_EXECFN is the path given to execve, taken from the auxiliary vector.
  const auto started_as = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  return enter_folder_holding("/proc/self/exe", started_as, why);
}

}  // namespace zelkor::console
