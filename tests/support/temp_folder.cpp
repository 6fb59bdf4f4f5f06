/*
 * Makes a fresh temporary folder current for the object's lifetime and removes it afterwards. Also
 * provides small file helpers and a forked runner that drops root before calling its body.
 */
#include "support/temp_folder.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zelkor::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelkor-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // Others may enter, so an unprivileged child can reach the files inside.
  ::chmod(path_.c_str(), 0755);
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code forms keep the destructor from throwing. The old folder is made current again
  // before the temporary one is removed.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void write_file(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool exists(const std::string& name) {
  struct stat status;
  // lstat does not follow links, so a dangling link still counts as existing.
  return ::lstat(name.c_str(), &status) == 0;
}

int run_unprivileged(int (*body)()) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The group is set first, because after setuid the process may no longer be able to change it.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  // 255 is reserved for a failed drop, so a body that returns 255 also reads as -1.
  return code == 255 ? -1 : code;
}

}  // namespace zelkor::testing
