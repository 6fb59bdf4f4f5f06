// Stop requests from another thread (the window closed, Alt+F4, Ctrl+Break) while the
// program thread plays and learns: the program stops between statements, so every line of
// both learning files is whole, however the stop falls.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "console/lifetime.h"
#include "files/temp_folder.h"
#include "reliability/written_lines.h"
#include "support/headless_run.h"

namespace zelkor::reliability {
namespace {

TEST(StopDuringLearning, EveryLineIsWholeWhereverTheStopFalls) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delay_us(0, 20'000);
  testing::TempFolder folder;
  std::size_t lines = 0;
  for (int round = 0; round < 40; ++round) {
    testing::HeadlessRun run;
    run.backend.wait_pass_cap = 1;
    // ZELKOR against itself and against the random player, learning, for ever.
    run.type("\r1000000000\r1\r" + std::string(round % 2 == 0 ? "2" : "3") + "\ry\r");
    console::HeadlessRunEnded::Why why{};
    std::thread program([&] { why = run.run(); });
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    console::request_stop();
    program.join();
    ASSERT_EQ(why, console::HeadlessRunEnded::Why::Parked) << "round " << round;
    for (const char* name : {"PELMORIQDATA1.TXT", "PELMORIQDATA2.TXT"}) {
      const LinesCheck check = check_written_lines(testing::read_file(name));
      ASSERT_EQ(check.fault, "") << name << ", round " << round;
      lines += check.lines;
    }
  }
  EXPECT_GT(lines, 0u);
}

}  // namespace
}  // namespace zelkor::reliability
