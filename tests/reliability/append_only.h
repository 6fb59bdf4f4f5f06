#pragma once

// The append-only attribute (chattr +a) on the learning files for the length of a test: the
// system then refuses any truncation or rewrite, so a program that tried one would meet an
// error instead of quietly changing a line. Needs root and a file system that keeps the
// attribute; where it cannot be set the test goes on without it.

#include <string>
#include <vector>

namespace zelkor::reliability {

class AppendOnly {
 public:
  // Creates each file empty when missing, then sets the attribute on it.
  explicit AppendOnly(std::vector<std::string> files);
  ~AppendOnly();  // clears it again, so the folder can be removed
  AppendOnly(const AppendOnly&) = delete;
  AppendOnly& operator=(const AppendOnly&) = delete;

  bool active() const { return active_; }

 private:
  std::vector<std::string> files_;
  bool active_ = false;
};

// Sets or clears the attribute on one file; false when the system refuses.
bool set_append_only(const std::string& file, bool on);

}  // namespace zelkor::reliability
