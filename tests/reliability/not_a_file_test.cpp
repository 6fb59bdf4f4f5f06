// A FIFO, a device, a socket or a symlink to one in the place of either learning file: the
// headless series goes on as with a folder there (that side learns nothing, each append shows
// its error box, answered Yes), ends, and a stop ends it too. Before, a FIFO blocked the
// first reading or append for good.

#include "support/not_a_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <tuple>

#include "reliability/learning_files.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::ChildResult;
using testing::kill_child;
using testing::NotAFile;
using testing::run_child;
using testing::start_child;
using testing::wait_for_end;

// Only a real hang reaches these.
constexpr auto kBound = std::chrono::seconds(60);

std::vector<std::string> selfplay(const std::string& games) {
  return {ZELKOR_SELFPLAY, "--type",  "3", "--games",        games, "--yes",
          "all",           "--speed", "1", "--report-every", "0"};
}

long size_of(const std::string& name) {
  struct stat status;
  return ::stat(name.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : 0;
}

class NotAFileInPlace : public ::testing::TestWithParam<std::tuple<NotAFile, bool>> {
 protected:
  void SetUp() override {
    const auto& [kind, x_side] = GetParam();
    entry_ = x_side ? kXFile : kOFile;
    other_ = x_side ? kOFile : kXFile;
    if (!kind.make(entry_)) GTEST_SKIP() << "cannot make a " << kind.name << " here";
  }

  testing::TempFolder folder_;
  std::string entry_;  // where the entry stands
  std::string other_;  // the learning file of the other side
};

TEST_P(NotAFileInPlace, TheSeriesGoesOnAndEnds) {
  const ChildResult result = run_child(selfplay("20"), folder_.path(), kBound);
  ASSERT_TRUE(result.exited) << result.errors;
  EXPECT_NE(result.output.find("done games=20 "), std::string::npos) << result.output;
  // Appending to the entry is refused, and the rest of that record's writes find no open
  // file; the entry is never read.
  const std::string box = "error box \"Unhandled Error #";
  int refused = 0;
  for (auto at = result.errors.find(box); at != std::string::npos;
       at = result.errors.find(box, at + 1)) {
    const std::string number = result.errors.substr(at + box.size(), 2);
    EXPECT_TRUE(number == "70" || number == "52") << number;
    refused += number == "70";
  }
  EXPECT_GT(refused, 0);
  const testing::LinesCheck other = testing::check_written_lines(testing::read_file(other_));
  EXPECT_EQ(other.fault, "");
  EXPECT_GT(other.lines, 0u);
  EXPECT_TRUE(testing::is_still_not_a_file(entry_));
}

TEST_P(NotAFileInPlace, AStopEndsTheSeries) {
  const pid_t pid = start_child(selfplay("1000000000"), folder_.path());
  ASSERT_GT(pid, 0);
  // The series is under way once the other side has learned something.
  const auto end = std::chrono::steady_clock::now() + kBound;
  while (size_of(other_) == 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const bool under_way = size_of(other_) > 0;
  ::kill(pid, SIGTERM);
  const bool ended = wait_for_end(pid, kBound).has_value();
  if (!ended) kill_child(pid);
  EXPECT_TRUE(under_way);
  EXPECT_TRUE(ended);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileInPlace,
    ::testing::Combine(::testing::ValuesIn(testing::not_a_file_kinds()), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<NotAFile, bool>>& param_info) {
      return std::string(std::get<0>(param_info.param).name) +
             (std::get<1>(param_info.param) ? "_as_the_x_file" : "_as_the_o_file");
    });

}  // namespace
}  // namespace zelkor::reliability
