// The learning files are kept beside the program when the path of its folder is longer than
// the system gives as text (over 4,096 bytes), the program started by a relative path from
// a folder below.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "dialogue.h"
#include "learning_files.h"
#include "support/deep_folder.h"
#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

// The file's whole record lines (as whole_record_lines), read through a descriptor.
long whole_record_lines_at(int folder, const std::string& name) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  const long lines = whole_record_lines("/proc/self/fd/" + std::to_string(fd));
  close(fd);
  return lines;
}

bool exists_at(int folder, const std::string& name) {
  struct stat entry {};
  return fstatat(folder, name.c_str(), &entry, 0) == 0;
}

class LongPath : public ::testing::Test {
 protected:
  LongPath() {
    deep.copy_in(ZELKOR_BINARY, "zelkor");
    mkdirat(deep.fd(), "start", 0755);
    start = openat(deep.fd(), "start", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The program is started from the test's own current folder: "start" for a moment.
    const int saved = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(fchdir(start), 0);
    Launch launch;
    launch.program = "../zelkor";
    launch.start_folder = "";
    run = std::make_unique<ZelkorRun>(x, launch);
    EXPECT_EQ(fchdir(saved), 0);
    close(saved);
  }
  ~LongPath() override {
    run.reset();
    close(start);
  }

  test::DeepFolder deep;
  int start = -1;
  XServer x;
  std::unique_ptr<ZelkorRun> run;
};

TEST_F(LongPath, TheLearningFilesAreKeptBesideTheProgram) {
  ASSERT_GT(deep.path_length(), 4096u);
  // ZELKOR against itself takes the first free squares: X wins at once and both learn.
  answer_opening_questions(*run, "1", "1");
  answer(*run, 26, kGameTypePrompt, "2");
  answer(*run, 28, kLearningPlusPrompt, "N");
  run->wait_for_text(29, kFinalPrompt);
  EXPECT_GT(whole_record_lines_at(deep.fd(), kXLearningFile), 0);
  EXPECT_GT(whole_record_lines_at(deep.fd(), kOLearningFile), 0);
  EXPECT_FALSE(exists_at(start, kXLearningFile));
  EXPECT_FALSE(exists_at(start, kOLearningFile));
  run->close_window();
  const auto status = run->wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  // (A sanitizer's own warning about the long path may be there.)
  EXPECT_EQ(run->error_output().find("zelkor:"), std::string::npos) << run->error_output();
}

}  // namespace
}  // namespace zelkor::e2e
