/*
 * Tests enter_folder_holding, which changes the working directory to the folder of the running
 * program's file. It is given the program's /proc link, the path the program was started as, and a
 * string for the reason on failure. Because the test folder's path is too long to read as text,
 * success depends on resolving the given path and matching it to the program file itself. On
 * failure, the working directory must stay where it was and the reason must be filled in.
 */
#include "console/program_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/deep_folder.h"

namespace zelkor::console {
namespace {

// The program file is "zelkor" in a folder whose path is too long for the system to give
// as text; /proc/self/fd/N of it stands for /proc/self/exe, which behaves the same. Each
// case starts in the folder "start" below it.
class ProgramFolder : public ::testing::Test {
 protected:
  ProgramFolder() {
    folder_.create_file("zelkor");
    folder_.create_file("other");
    mkdirat(folder_.fd(), "start", 0755);
    // The links are relative to start: link leads to ../zelkor, link-to-link reaches it through
    // link, and link-to-other leads to a different file.
    symlinkat("../zelkor", folder_.fd(), "start/link");
    symlinkat("link", folder_.fd(), "start/link-to-link");
    symlinkat("../other", folder_.fd(), "start/link-to-other");
    program_ = openat(folder_.fd(), "zelkor", O_RDONLY | O_CLOEXEC);
    // The test's own working directory is kept open so the destructor can return to it, even when
    // the call under test moves elsewhere.
    saved_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int start = openat(folder_.fd(), "start", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(fchdir(start), 0);
    close(start);
  }
  ~ProgramFolder() override {
    EXPECT_EQ(fchdir(saved_), 0);
    close(saved_);
    close(program_);
  }

  std::string program() const { return "/proc/self/fd/" + std::to_string(program_); }

  // "program folder", "start folder" or "elsewhere".
  std::string current_folder() const {
    // The folder is identified by device and inode, because its path cannot be read as text.
    struct stat here {
    }, deep{}, start{};
    stat(".", &here);
    fstat(folder_.fd(), &deep);
    fstatat(folder_.fd(), "start", &start, 0);
    if (here.st_ino == deep.st_ino && here.st_dev == deep.st_dev) return "program folder";
    if (here.st_ino == start.st_ino && here.st_dev == start.st_dev) return "start folder";
    return "elsewhere";
  }

  test::DeepFolder folder_;
  int program_ = -1;
  int saved_ = -1;
};

TEST_F(ProgramFolder, TheFolderIsTooLongToReadAsText) {
  // 4096 is Linux's PATH_MAX, so readlink of the program's link must fail.
  ASSERT_GT(folder_.path_length(), 4096u);
  char text[8192];
  EXPECT_LT(readlink(program().c_str(), text, sizeof text), 0);
}

struct StartedAs {
  const char* path;
  bool found;
};

class ProgramFolderStartedAs : public ProgramFolder,
                               public ::testing::WithParamInterface<StartedAs> {};

TEST_P(ProgramFolderStartedAs, EntersTheProgramsFolderOrNoneAtAll) {
  std::string why;
  const bool found = enter_folder_holding(program().c_str(), GetParam().path, why);
  EXPECT_EQ(found, GetParam().found) << why;
  EXPECT_EQ(current_folder(), found ? "program folder" : "start folder");
  // The reason is empty exactly when the folder was found.
  EXPECT_EQ(why.empty(), found) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramFolderStartedAs,
    ::testing::Values(StartedAs{"../zelkor", true}, StartedAs{"./.././/zelkor", true},
                      StartedAs{"link", true},  // a link's folder is not the program's
                      StartedAs{"link-to-link", true},
                      // Another file, or a link to one, is not the program.
                      StartedAs{"../other", false}, StartedAs{"link-to-other", false},
                      StartedAs{"../missing", false}, StartedAs{"", false},
                      StartedAs{nullptr, false}));

TEST_F(ProgramFolder, AFolderWhosePathCanBeReadIsFoundByItsPathAlone) {
  char dir_template[] = "/tmp/zelkor-short-XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string file = std::string(dir_template) + "/zelkor";
  // The descriptor stays open across the call, so its /proc/self/fd link still names the file.
  // With a short path, that link alone finds the folder, and no start path is given.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0755);
  std::string why;
  EXPECT_TRUE(enter_folder_holding(("/proc/self/fd/" + std::to_string(fd)).c_str(), nullptr, why))
      << why;
  close(fd);
  struct stat here {
  }, short_folder{};
  stat(".", &here);
  stat(dir_template, &short_folder);
  EXPECT_EQ(here.st_ino, short_folder.st_ino);
  unlink(file.c_str());
  rmdir(dir_template);
}

}  // namespace
}  // namespace zelkor::console
