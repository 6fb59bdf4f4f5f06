// Eight copies of the program playing and learning into the same files, one of them stopped now
// and then (SIGSTOP, as Ctrl+Z does) for up to 0.6 s, perhaps while it holds the copies' lock
// or while its line is going in. A copy that cannot have the lock within its bounded wait
// shows error 70 and writes nothing, which is right on a loaded machine; what must never
// happen is a line that is not a whole record, or a reading that shows error 62. About 20 s;
// ZELKOR_STOP_SECONDS asks for longer.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "reliability/learning_files.h"
#include "reliability/told_boxes.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::read_file;

constexpr int kCopies = 8;

int seconds_to_run() {
  const char* given = std::getenv("ZELKOR_STOP_SECONDS");
  const int seconds = given != nullptr ? std::atoi(given) : 0;
  return seconds > 0 ? seconds : 20;
}

TEST(StoppedCopies, SpoilNoLineAndShowNoLineGoingIn) {
  const int seconds = seconds_to_run();
  const unsigned seed = std::random_device{}();
  std::printf("stopped copies: %d copies for %d s, seed %u\n", kCopies, seconds, seed);
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> copy_to_stop(0, kCopies - 1);
  std::uniform_int_distribution<int> stop_ms(0, 600);

  testing::TempFolder folder;
  std::vector<pid_t> copies;
  std::vector<std::string> errors;
  struct EndAll {
    std::vector<pid_t>& pids;
    ~EndAll() {
      for (const pid_t pid : pids) testing::kill_child(pid);
    }
  } end_all{copies};
  for (int copy = 0; copy < kCopies; ++copy) {
    errors.push_back(folder.path() + "/copy-" + std::to_string(copy) + "-errors.txt");
    copies.push_back(
        testing::start_child({ZELKOR_SELFPLAY, "--type", "3", "--games", "100000000", "--speed",
                              "1", "--learn", "y", "--yes", "all", "--report-every", "0"},
                             folder.path(), "/dev/null", errors.back()));
    ASSERT_GT(copies.back(), 0);
  }
  int stops = 0;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
       std::chrono::steady_clock::now() < end; ++stops) {
    const pid_t pid = copies[static_cast<std::size_t>(copy_to_stop(random))];
    ASSERT_EQ(::kill(pid, SIGSTOP), 0) << "a copy ended: " << read_file(errors[0]).substr(0, 500);
    std::this_thread::sleep_for(std::chrono::milliseconds(stop_ms(random)));
    ::kill(pid, SIGCONT);
  }
  // Stopped, no copy is inside a write, so ending them cuts no line.
  for (const pid_t pid : copies) ASSERT_TRUE(testing::stop_child(pid));
  for (const pid_t pid : copies) testing::kill_child(pid);

  std::size_t refused = 0;
  for (const std::string& name : errors) {
    const std::string boxes = read_file(name);
    EXPECT_EQ(boxes_told(boxes, 62), 0u) << name << ": " << first_box_told(boxes, 62);
    refused += boxes_told(boxes, 70);
  }
  std::size_t lines = 0;
  for (const std::string& name : {kXFile, kOFile}) {
    const testing::LinesCheck check = testing::check_written_lines(read_file(name));
    EXPECT_EQ(check.fault, "") << name;
    lines += check.lines;
  }
  EXPECT_GT(lines, 0u);
  std::printf("stopped copies: %d stops, %zu whole lines, %zu error 70 boxes\n", stops, lines,
              refused);
}

}  // namespace
}  // namespace zelkor::reliability
