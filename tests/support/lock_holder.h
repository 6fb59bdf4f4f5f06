#pragma once

// Another program that locks learning files, as a backup tool, an editor or a sync client
// may: a child process takes a lock of one kind on each file and holds it for a given time.

#include <sys/types.h>

#include <string>
#include <vector>

namespace zelkor::testing {

enum class ForeignLock {
  FlockShared,     // flock -s
  FlockExclusive,  // flock -x
  WholeFileRead,   // fcntl or lockf, shared, from byte 0 to the end and beyond
  WholeFileWrite,  // the same, exclusive
};

const char* name_of(ForeignLock kind);

class LockHolder {
 public:
  // Returns once the child holds every lock, or has failed to take one (taken() is false).
  LockHolder(ForeignLock kind, const std::vector<std::string>& files, int seconds);
  ~LockHolder();  // kills and reaps the child
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  bool taken() const { return taken_; }
  // True while the child runs, and so still holds its locks.
  bool holding();

 private:
  pid_t pid_ = -1;
  bool taken_ = false;
};

}  // namespace zelkor::testing
