#pragma once

// A folder whose path is longer than the system takes in one call (over 4,096 bytes), made,
// used and removed one name at a time, under a fresh temporary folder.

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelkor::test {

class DeepFolder {
 public:
  static constexpr int kLevels = 28;  // 28 names of 200 bytes: over 5,600 bytes

  DeepFolder() {
    std::string base = (std::filesystem::temp_directory_path() / "zelkor-deep-XXXXXX").string();
    if (mkdtemp(base.data()) == nullptr) throw std::runtime_error("mkdtemp");
    chmod(base.c_str(), 0755);  // other users run programs in it too
    base_ = base;
    folders_.push_back(checked(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), base));
    const std::string name(200, 'd');
    for (int i = 0; i < kLevels; ++i) {
      checked(mkdirat(folders_.back(), name.c_str(), 0755), "mkdirat");
      folders_.push_back(checked(
          openat(folders_.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), "openat"));
      path_length_ += 1 + name.size();
    }
    path_length_ += base.size();
  }
  ~DeepFolder() {
    for (std::size_t i = folders_.size(); i-- > 0;) {
      empty(folders_[i]);
      close(folders_[i]);
      if (i > 0) unlinkat(folders_[i - 1], std::string(200, 'd').c_str(), AT_REMOVEDIR);
    }
    rmdir(base_.c_str());
  }
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // The deepest folder, held open.
  int fd() const { return folders_.back(); }
  std::size_t path_length() const { return path_length_; }

  // A small executable file in the deepest folder (or a folder below it).
  void create_file(const std::string& name) const {
    const int out =
        checked(openat(fd(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755), name);
    if (write(out, name.data(), name.size()) < 0) throw std::runtime_error("write");
    close(out);
  }

  // A copy of the file at `source` in the deepest folder (or a folder below it), executable.
  void copy_in(const std::string& source, const std::string& name) const {
    const int in = checked(open(source.c_str(), O_RDONLY | O_CLOEXEC), source);
    const int out =
        checked(openat(fd(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755), name);
    char buffer[1 << 16];
    for (ssize_t n; (n = read(in, buffer, sizeof buffer)) > 0;) {
      if (write(out, buffer, static_cast<std::size_t>(n)) != n) throw std::runtime_error("write");
    }
    close(in);
    close(out);
  }

 private:
  static int checked(int result, const std::string& what) {
    if (result < 0) throw std::runtime_error("cannot make the deep folder: " + what);
    return result;
  }
  // Removes what a test left in the folder, one level of subfolders deep.
  static void empty(int folder) {
    const int copy = dup(folder);
    DIR* listing = fdopendir(copy);
    if (listing == nullptr) return;
    std::vector<std::string> names;
    while (dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != ".." && name != std::string(200, 'd')) names.push_back(name);
    }
    for (const auto& name : names) {
      if (unlinkat(folder, name.c_str(), 0) != 0) {
        const int sub = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (sub >= 0) {
          empty(sub);
          close(sub);
        }
        unlinkat(folder, name.c_str(), AT_REMOVEDIR);
      }
    }
    closedir(listing);
  }

  std::string base_;
  std::vector<int> folders_;
  std::size_t path_length_ = 0;
};

}  // namespace zelkor::test
