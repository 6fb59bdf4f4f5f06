// A learning file with one very long field: the reading holds the field while it reads it,
// and gives the memory back once the field is no longer the value of a record variable. Each
// case runs in a child process of its own, whose memory is nothing but its readings.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "learning/learning_store.h"
#include "reliability/learning_files.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "support/temp_folder.h"

namespace zelkor::reliability {
namespace {

constexpr const char* kGame = "EXAOCXBO##########";
constexpr const char* kRecord = "\"EXAOCXBO##########\",\"G\",17,1\r\n";
constexpr off_t kField = 100 << 20;
constexpr long kFieldKb = kField / 1024;

// A file that starts with a quoted text of kField bytes (a hole, which reads as bytes 0),
// followed by `tail`.
void write_long_field_file(const std::string& tail) {
  const int fd = ::open(kXFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, "\"", 1, 0), 1);
  if (tail.empty()) {
    ASSERT_EQ(::ftruncate(fd, 1 + kField), 0);
  } else {
    const auto written = ::pwrite(fd, tail.data(), tail.size(), 1 + kField);
    ASSERT_EQ(written, static_cast<ssize_t>(tail.size()));
  }
  ::close(fd);
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM").
long status_kb(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  }
  return -1;
}

struct Memory {
  bool as_the_rules_say = false;
  long peak_kb = -1;  // the highest resident memory of the child
  long held_kb = -1;  // resident memory after its readings
};

// Runs `readings` (which returns whether the store did what the rules say) in a child on the
// headless backend, every box answered Yes.
template <class Readings>
Memory measure_in_child(Readings readings) {
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe_fds[0]);
    testing::HeadlessConsole run;
    run.backend.box_answers.assign(100, true);
    state.game_so_far = kGame;
    bool ok = false;
    run.run([&] { ok = readings(); });
    const Memory memory{ok, status_kb("VmHWM"), status_kb("VmRSS")};
    const auto written = ::write(pipe_fds[1], &memory, sizeof memory);
    ::_exit(written == sizeof memory ? 0 : 1);
  }
  ::close(pipe_fds[1]);
  Memory memory;
  const auto got = ::read(pipe_fds[0], &memory, sizeof memory);
  ::close(pipe_fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (got != sizeof memory || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return memory;
}

class LongField : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory for its own checks";
#endif
  }

  void expect_given_back(const Memory& memory, const char* what) {
    EXPECT_TRUE(memory.as_the_rules_say);
    std::printf("100 MB field, %s: peak %ld MB, held after the readings %ld MB\n", what,
                memory.peak_kb / 1024, memory.held_kb / 1024);
    // The reading held the field at its peak, so the figures are real; after it, what is
    // resident is far below the field.
    EXPECT_GT(memory.peak_kb, kFieldKb);
    EXPECT_GT(memory.held_kb, 0);
    EXPECT_LT(memory.held_kb, kFieldKb / 4);
  }

  testing::TempFolder folder;
};

// The long field is a record's game; the records after it set the record variables again.
TEST_F(LongField, ItsMemoryIsGivenBackWhenLaterRecordsAreRead) {
  write_long_field_file(std::string("\",\"G\",1,1\r\n") + kRecord + kRecord);
  const Memory memory = measure_in_child([] {
    tally_x_file();
    count_x_file();
    return state.x_tally[6] == 34 && state.learning_data_total == 3 && state.x_record_game == kGame;
  });
  expect_given_back(memory, "then records");
}

// A file of nothing but the long field leaves it in the game variable, as the rules say the
// variables keep what the reads gave them; the next reading of that side sets them again.
TEST_F(LongField, TheVariableThatHoldsItGivesItBackAtTheNextReading) {
  write_long_field_file("");
  const Memory memory = measure_in_child([] {
    count_x_file();
    const bool kept = state.x_record_game.size() == static_cast<std::size_t>(kField);
    testing::write_file(kXFile, std::string(kRecord) + kRecord);
    tally_x_file();
    return kept && state.x_tally[6] == 34 && state.x_record_game == kGame;
  });
  expect_given_back(memory, "then a good file");
}

// The same, when the file is gone by the next reading: the counter's clearing of the record
// variables gives the room back too.
TEST_F(LongField, ClearingTheVariablesGivesItBack) {
  write_long_field_file("");
  const Memory memory = measure_in_child([] {
    count_x_file();
    const bool kept = state.x_record_game.size() == static_cast<std::size_t>(kField);
    ::unlink(kXFile.c_str());
    count_x_file();
    return kept && state.x_record_game.empty() && state.learning_data_total == 0;
  });
  expect_given_back(memory, "then no file");
}

}  // namespace
}  // namespace zelkor::reliability
