#pragma once

// Test helpers for code that works on files in the current directory: a fresh temporary
// folder made current for the life of the object, whole-file reads and writes, and a way to
// run a piece of code as an unprivileged user (root ignores file modes).

#include <string>
#include <string_view>

#include "support/whole_file.h"

namespace zelkor::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void write_file(const std::string& name, std::string_view bytes);
bool exists(const std::string& name);

// Runs `body` in a child process as user and group 65534 and returns its exit status (the
// body's result), or -1 when the child could not be started or could not drop root.
int run_unprivileged(int (*body)());

}  // namespace zelkor::testing
