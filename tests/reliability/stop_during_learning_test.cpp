// Stop requests from another thread (the window closed, Alt+F4, Ctrl+Break) while the
// program thread plays and learns: the program stops between statements, so every line of
// both learning files is whole, however the stop falls. Each stop comes at a random moment
// after the files were seen to grow, so every one meets a series that writes.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "console/lifetime.h"
#include "learning/learning_store.h"
#include "support/headless_console.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

const char* const kFiles[] = {kXLearningFileName, kOLearningFileName};

std::size_t bytes_written() {
  std::size_t bytes = 0;
  for (const char* name : kFiles) {
    struct stat status {};
    if (::stat(name, &status) == 0) bytes += static_cast<std::size_t>(status.st_size);
  }
  return bytes;
}

TEST(StopDuringLearning, EveryLineIsWholeWhereverTheStopFalls) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 3'000);
  testing::TempFolder folder;
  std::size_t lines = 0;
  for (int round = 0; round < 40; ++round) {
    const std::size_t bytes_before = bytes_written();
    testing::HeadlessConsole run;
    run.backend.wait_pass_cap = 1;
    // ZELKOR against itself and against the random player, learning, for ever.
    run.type("\r1000000000\r1\r" + std::string(round % 2 == 0 ? "2" : "3") + "\ry\r");
    console::HeadlessRunEnded::Why why{};
    std::atomic<bool> ended{false};
    std::thread program([&] {
      why = run.run();
      ended = true;
    });
    // Bounded only against a hang (the run would play on for ever).
    const auto bound = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (bytes_written() <= bytes_before && !ended && std::chrono::steady_clock::now() < bound) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool grew = bytes_written() > bytes_before;
    if (grew) std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    console::request_stop();
    program.join();
    ASSERT_TRUE(grew) << "round " << round << ": the run wrote nothing before it "
                      << (ended ? "ended" : "was stopped at the bound");
    ASSERT_EQ(why, console::HeadlessRunEnded::Why::Parked) << "round " << round;
    std::size_t lines_now = 0;
    for (const char* name : kFiles) {
      const testing::LinesCheck check = testing::check_written_lines(testing::read_file(name));
      ASSERT_EQ(check.fault, "") << name << ", round " << round;
      lines_now += check.lines;
    }
    EXPECT_GT(lines_now, lines) << "round " << round;
    lines = lines_now;
  }
}

}  // namespace
}  // namespace zelkor::reliability
