/*
 * Forks a child that opens each file and takes the chosen lock, waiting until it is granted, then
 * reports one byte through a pipe and sleeps. The parent blocks on that byte, so the constructor
 * returns only once the locks are held or one has failed. holding() polls the child without
 * blocking, and the destructor kills and reaps it.
 */
#include "support/lock_holder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace zelkor::testing {

namespace {

bool is_flock(ForeignLock kind) {
  return kind == ForeignLock::FlockShared || kind == ForeignLock::FlockExclusive;
}

bool is_shared(ForeignLock kind) {
  return kind == ForeignLock::FlockShared || kind == ForeignLock::WholeFileRead;
}

// In the child: nothing but system calls.
bool take(ForeignLock kind, const char* file) {
  // A shared fcntl lock needs the file open for reading and an exclusive one needs it open for
  // writing. The descriptor is never closed, so the lock lasts until the child exits.
  const int fd = ::open(file, is_shared(kind) ? O_RDONLY : O_RDWR);
  if (fd < 0) return false;
  if (is_flock(kind)) return ::flock(fd, is_shared(kind) ? LOCK_SH : LOCK_EX) == 0;
  struct flock lock {};
  lock.l_type = is_shared(kind) ? F_RDLCK : F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end of the file, however far it grows
  return ::fcntl(fd, F_SETLKW, &lock) == 0;
}

}  // namespace

const char* name_of(ForeignLock kind) {
  switch (kind) {
    case ForeignLock::FlockShared:
      return "FlockShared";
    case ForeignLock::FlockExclusive:
      return "FlockExclusive";
    case ForeignLock::WholeFileRead:
      return "WholeFileRead";
    case ForeignLock::WholeFileWrite:
      return "WholeFileWrite";
  }
  return "?";
}

LockHolder::LockHolder(ForeignLock kind, const std::vector<std::string>& files, int seconds) {
  int ready[2];
  if (::pipe(ready) != 0) return;
  std::vector<const char*> names;
  // The names are gathered before fork, so the child allocates nothing.
  for (const std::string& file : files) names.push_back(file.c_str());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    char taken = 1;
    // Once one lock fails, the files after it are not tried.
    for (const char* name : names) taken = taken != 0 && take(kind, name) ? 1 : 0;
    if (::write(ready[1], &taken, 1) != 1 || taken == 0) ::_exit(1);
    timespec left{seconds, 0};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::close(ready[1]);
  char taken = 0;
  ssize_t got;
  do {
    got = ::read(ready[0], &taken, 1);
  } while (got < 0 && errno == EINTR);
  ::close(ready[0]);
  // If fork failed, the read sees end of file, got is 0 and taken_ stays false.
  taken_ = pid_ > 0 && got == 1 && taken == 1;
}

LockHolder::~LockHolder() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

bool LockHolder::holding() {
  int status;
  if (pid_ <= 0) return false;
  if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
  // Clearing pid_ keeps the destructor from signalling a process that has already been reaped.
  pid_ = -1;  // reaped, or gone
  return false;
}

}  // namespace zelkor::testing
