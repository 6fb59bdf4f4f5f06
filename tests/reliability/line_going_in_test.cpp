// Lines that another program is still writing, each held inside its one write() with the file
// ending at a page boundary in the middle of the line (support/stalled_write.h), met by a
// self-play series that learns: once while another program holds a whole-file lockf lock on
// both learning files, so that no copy can have its lock, and once with no other lock. No
// reading may show error 62 for such a line, no append may take it for a cut one and end it,
// and the bytes already in the files stay as they were.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "reliability/learning_files.h"
#include "reliability/told_boxes.h"
#include "support/child_process.h"
#include "support/lock_holder.h"
#include "support/stalled_write.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::read_file;

constexpr int kStalls = 6;
constexpr auto kStall = std::chrono::milliseconds(500);
// Only a hang reaches this.
constexpr auto kBound = std::chrono::seconds(120);
const std::string kPadding = "\"EXAOCXBO##########\",\"G\",9,1\r\n";  // 30 bytes
const std::string kLine = "\"EXAOCXBO##########\",\"G\",17,1\r\n";    // 31 bytes

// The process's processor time so far, in clock ticks.
long cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // utime and stime are the 12th and 13th fields after the state.
  std::size_t at = stat.rfind(')');
  if (at == std::string::npos) return 0;
  for (int field = 0; field < 12 && at != std::string::npos; ++field) at = stat.find(' ', at + 1);
  long user = 0;
  long system = 0;
  if (at == std::string::npos || std::sscanf(stat.c_str() + at, "%ld %ld", &user, &system) != 2) {
    return 0;
  }
  return user + system;
}

struct Setting {
  const char* name;
  bool foreign_lock;  // another program holds a whole-file lockf lock on both files

  friend void PrintTo(const Setting& setting, std::ostream* out) { *out << setting.name; }
};

class LinesGoingIn : public ::testing::TestWithParam<Setting> {};

TEST_P(LinesGoingIn, AreNeitherReadNorEndedAsCutLines) {
  if (const std::string why = testing::StalledWrite::unavailable(); !why.empty()) {
    GTEST_SKIP() << why;
  }
  testing::TempFolder folder;
  testing::write_file(kXFile, "");
  testing::write_file(kOFile, "");
  std::unique_ptr<testing::LockHolder> holder;
  if (GetParam().foreign_lock) {
    holder = std::make_unique<testing::LockHolder>(testing::ForeignLock::WholeFileWrite,
                                                   std::vector{kXFile, kOFile}, 600);
    ASSERT_TRUE(holder->taken());
  }
  const std::string errors = folder.path() + "/selfplay-errors.txt";
  const pid_t pid =
      testing::start_child({ZELKOR_SELFPLAY, "--type", "3", "--games", "1000000000", "--speed", "1",
                            "--learn", "y", "--yes", "all", "--report-every", "0"},
                           folder.path(), "/dev/null", errors);
  ASSERT_GT(pid, 0);
  struct Stopped {
    pid_t pid;
    ~Stopped() {
      testing::stop_child(pid);
      testing::kill_child(pid);
    }
  } stopped_at_the_end{pid};

  // The series is under way once it has learnt something, or met the other program's lock.
  const auto under_way = [&] {
    return (std::filesystem::file_size(kXFile) > 0 && std::filesystem::file_size(kOFile) > 0) ||
           boxes_told(read_file(errors), 70) > 0;
  };
  for (const auto end = std::chrono::steady_clock::now() + kBound; !under_way();) {
    ASSERT_LT(std::chrono::steady_clock::now(), end) << read_file(errors);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  const long page = ::sysconf(_SC_PAGESIZE);
  std::string x_before;
  std::string o_before;
  for (int stall = 0; stall < kStalls; ++stall) {
    // The X file is read before every move of ZELKOR(X) and appended to after every win; the
    // O file only appended to.
    const std::string& name = stall % 3 == 2 ? kOFile : kXFile;
    SCOPED_TRACE("stall " + std::to_string(stall) + " in " + name);
    // Stopped, the series is in no write: whole lines fill the file to just short of a page
    // boundary, and the next line goes in across it.
    ASSERT_TRUE(testing::stop_child(pid));
    (name == kXFile ? x_before : o_before) = read_file(name);
    const int fd = ::open(name.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    struct stat status {};
    while (::fstat(fd, &status) == 0 && page - status.st_size % page > 30) {
      ASSERT_EQ(::write(fd, kPadding.data(), kPadding.size()), 30);
    }
    const auto first_part = static_cast<std::size_t>(page - status.st_size % page);
    testing::StalledWrite going_in(fd, kLine, first_part);
    ASSERT_TRUE(going_in.held()) << going_in.why();
    ASSERT_EQ(::fstat(fd, &status), 0);
    ASSERT_EQ(status.st_size % page, 0) << "the line going in does not end at a page boundary";

    // The series meets the line for the length of the stall, and until it has run a while or
    // waits for the write.
    const long ticks = cpu_ticks(pid);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    const auto from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(kStall);
    while (cpu_ticks(pid) < ticks + 5 && testing::process_state(pid) != 'D' &&
           std::chrono::steady_clock::now() < from + kBound) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(going_in.release(), static_cast<ssize_t>(kLine.size()));
    ::close(fd);
  }
  ASSERT_TRUE(testing::stop_child(pid));

  const std::string boxes = read_file(errors);
  EXPECT_EQ(boxes_told(boxes, 62), 0u) << first_box_told(boxes, 62);
  std::size_t lines = 0;
  for (const auto& [name, before] : {std::pair{kXFile, x_before}, std::pair{kOFile, o_before}}) {
    const std::string after = read_file(name);
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << name << " lost or changed bytes";
    const testing::LinesCheck check = testing::check_written_lines(after);
    EXPECT_EQ(check.fault, "") << name;
    lines += check.lines;
  }
  std::printf("%d lines going in met; %zu whole lines in the files; %zu error 70 boxes\n", kStalls,
              lines, boxes_told(boxes, 70));
}

INSTANTIATE_TEST_SUITE_P(Of, LinesGoingIn,
                         ::testing::Values(Setting{"under_a_foreign_lockf", true},
                                           Setting{"without_another_lock", false}),
                         [](const ::testing::TestParamInfo<Setting>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace zelkor::reliability
