// Two copies of the program in one folder, playing and learning into the same pair of files
// at the same time: no line may be cut or mixed with another, and every line must read back.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "console/files/files.h"
#include "console/lifetime.h"
#include "learning/record_line.h"
#include "reliability/append_only.h"
#include "reliability/learning_files.h"
#include "support/child_process.h"
#include "support/headless_console.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::ChildResult;
using testing::read_file;
using testing::run_child;

constexpr int kGamesEach = 1500;

// Reads the file with the game's own file services and rebuilds each line from its record.
std::string read_back(const std::string& name, int& errors) {
  testing::HeadlessConsole platform;  // a fresh console layer
  std::string lines;
  console::open_file(name, console::FileMode::Input, 2);
  std::string game;
  std::string square;
  std::int64_t score = 0;
  std::int64_t count = 0;
  while (!console::end_of_file(2)) {
    learning::input_record(2, game, square, score, count);
    if (console::error_pending()) ++errors;
    lines += "\"" + game + "\",\"" + square + "\"," + std::to_string(score) + "," +
             std::to_string(count) + "\r\n";
  }
  console::close_file(2);
  return lines;
}

TEST(TwoCopies, PlayingIntoTheSameFilesCutsNoLineAndEveryLineReadsBack) {
  testing::TempFolder folder;
  AppendOnly guard({kXFile, kOFile});
  ChildResult first;
  ChildResult second;
  const std::vector<std::string> driver = {
      ZELKOR_SELFPLAY, "--mode", "faults", "--type", "3", "--games", std::to_string(kGamesEach),
      "--learn",       "y",      "--yes",  "all"};
  std::thread a([&] { first = run_child(driver, folder.path()); });
  std::thread b([&] { second = run_child(driver, folder.path()); });
  a.join();
  b.join();

  const std::string ended = "end why=quit games_played=" + std::to_string(kGamesEach) + " ";
  for (const ChildResult* copy : {&first, &second}) {
    EXPECT_TRUE(copy->exited && copy->status == 0) << copy->errors;
    // No error box: a reading never met a line the other copy was still writing.
    EXPECT_EQ(copy->output.rfind(ended, 0), 0u) << copy->output.substr(0, 2000);
  }
  const std::string x = read_file(kXFile);
  const std::string o = read_file(kOFile);
  const testing::LinesCheck x_lines = testing::check_written_lines(x);
  const testing::LinesCheck o_lines = testing::check_written_lines(o);
  EXPECT_EQ(x_lines.fault, "");
  EXPECT_EQ(o_lines.fault, "");
  // Every win adds as many lines to each file.
  EXPECT_EQ(x_lines.lines, o_lines.lines);
  EXPECT_GT(x_lines.lines, 1000u);
  int errors = 0;
  EXPECT_EQ(read_back(kXFile, errors), x);
  EXPECT_EQ(read_back(kOFile, errors), o);
  EXPECT_EQ(errors, 0);
  std::printf("two copies: games=%d x_lines=%zu o_lines=%zu append_only=%s\n", 2 * kGamesEach,
              x_lines.lines, o_lines.lines, guard.active() ? "yes" : "no");
}

}  // namespace
}  // namespace zelkor::reliability
