// Another program holding a lock on both learning files for 30 s (a backup tool, an editor, a
// sync client): a series plays on to its end and a stop ends the program while the lock is
// still held, and two copies of the program still keep out of each other's way. A lock on the
// whole file by fcntl or lockf keeps the copies' lock out: each append then fails with error 70
// and writes nothing, and play goes on after Yes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "console/lifetime.h"
#include "console/screen.h"
#include "reliability/learning_files.h"
#include "support/child_process.h"
#include "support/headless_console.h"
#include "support/lock_holder.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::ChildResult;
using testing::ForeignLock;
using testing::LockHolder;
using testing::read_file;
using testing::run_child;

// Long beside a series, short beside a test's time limit.
constexpr int kLockSeconds = 30;

struct Foreign {
  ForeignLock kind;
  bool appends_refused;  // the lock keeps the copies' exclusive lock out
};

const Foreign kForeign[] = {
    {ForeignLock::FlockExclusive, false},
    {ForeignLock::FlockShared, false},
    {ForeignLock::WholeFileWrite, true},
    {ForeignLock::WholeFileRead, true},
};

// The highest game number on the page ("...GMS( 12 )"), or 0.
std::int64_t game_on_page() {
  const console::TextPage page = console::snapshot_page().page;
  std::int64_t game = 0;
  for (int r = 1; r <= page.rows(); ++r) {
    const std::string row = page.row_text(r);
    const auto at = row.find("GMS(");
    if (at != std::string::npos)
      game = std::max<std::int64_t>(game, std::atoll(row.c_str() + at + 4));
  }
  return game;
}

class ForeignLocks : public ::testing::TestWithParam<Foreign> {
 protected:
  void SetUp() override {
    testing::write_file(kXFile, "");
    testing::write_file(kOFile, "");
    holder =
        std::make_unique<LockHolder>(GetParam().kind, std::vector{kXFile, kOFile}, kLockSeconds);
    ASSERT_TRUE(holder->taken());
  }

  // Whole lines, or none at all where every append was refused.
  void expect_whole_lines() {
    for (const std::string& name : {kXFile, kOFile}) {
      const std::string content = read_file(name);
      if (GetParam().appends_refused) {
        EXPECT_EQ(content, "") << name;
        continue;
      }
      const testing::LinesCheck check = testing::check_written_lines(content);
      EXPECT_EQ(check.fault, "") << name;
      EXPECT_GT(check.lines, 0u) << name;
    }
  }

  testing::TempFolder folder;
  std::unique_ptr<LockHolder> holder;
};

TEST_P(ForeignLocks, ASeriesPlaysToItsEndWhileTheLockIsHeld) {
  const ChildResult run = run_child({ZELKOR_SELFPLAY, "--mode", "faults", "--type", "2", "--games",
                                     "300", "--learn", "y", "--yes", "all"},
                                    folder.path());
  EXPECT_TRUE(holder->holding()) << "the series waited for the other program's lock";
  ASSERT_TRUE(run.exited && run.status == 0) << run.errors;
  // Every box is an append refused: error 70, answered Yes.
  std::size_t boxes = 0;
  std::size_t at = 0;
  for (; run.output.compare(at, 4, "box ") == 0; at = run.output.find('\n', at) + 1) {
    ++boxes;
    EXPECT_EQ(run.output.substr(at, run.output.find('\n', at) - at),
              "box Unhandled Error #70|Permission denied");
  }
  EXPECT_EQ(run.output.substr(at).rfind("end why=quit games_played=300 ", 0), 0u) << run.output;
  EXPECT_EQ(boxes > 0, GetParam().appends_refused) << boxes << " boxes";
  expect_whole_lines();
}

TEST_P(ForeignLocks, AStopEndsTheProgramWhileTheLockIsHeld) {
  testing::HeadlessConsole run;
  run.backend.wait_pass_cap = 1;
  run.backend.box_answers.assign(1'000'000, true);
  // ZELKOR(O) v ZELKOR(X), learning, for ever.
  run.type("\r1000000000\r1\r2\ry\r");
  console::HeadlessRunEnded::Why why{};
  std::thread program([&] { why = run.run(); });
  // The stop comes once the series has played some games and, where it can, learnt something
  // in both files.
  // The page is cleared before each board, so the highest game seen is kept.
  std::int64_t game = 0;
  const auto under_way = [&] {
    game = std::max(game, game_on_page());
    return game >= 20 && (GetParam().appends_refused || (std::filesystem::file_size(kXFile) > 0 &&
                                                         std::filesystem::file_size(kOFile) > 0));
  };
  const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(kLockSeconds / 2);
  while (!under_way() && std::chrono::steady_clock::now() < bound) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const bool was_under_way = under_way();
  const auto stop = std::chrono::steady_clock::now();
  console::request_stop();
  program.join();
  std::printf("stop under %s: the program ended %.3f s after it\n",
              testing::name_of(GetParam().kind),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - stop).count());
  EXPECT_TRUE(was_under_way) << "the series was not under way within the bound";
  EXPECT_TRUE(holder->holding()) << "the stop waited for the other program's lock";
  EXPECT_EQ(why, console::HeadlessRunEnded::Why::Parked);
  expect_whole_lines();
}

// With flock, which backup tools and editors take, the copies' lock is not met at all.
TEST(ForeignFlock, TwoCopiesStillCutNoLineAndMeetNoHalfWrittenOne) {
  testing::TempFolder folder;
  testing::write_file(kXFile, "");
  testing::write_file(kOFile, "");
  LockHolder holder(ForeignLock::FlockExclusive, {kXFile, kOFile}, kLockSeconds);
  ASSERT_TRUE(holder.taken());
  const std::vector<std::string> driver = {
      ZELKOR_SELFPLAY, "--mode",  "faults", "--type", "3",  "--games",
      "1000",          "--learn", "y",      "--yes",  "all"};
  ChildResult first;
  ChildResult second;
  std::thread a([&] { first = run_child(driver, folder.path()); });
  std::thread b([&] { second = run_child(driver, folder.path()); });
  a.join();
  b.join();
  EXPECT_TRUE(holder.holding());
  for (const ChildResult* copy : {&first, &second}) {
    EXPECT_TRUE(copy->exited && copy->status == 0) << copy->errors;
    // No error box: a reading never met a line the other copy was still writing.
    EXPECT_EQ(copy->output.rfind("end why=quit games_played=1000 ", 0), 0u)
        << copy->output.substr(0, 2000);
  }
  const testing::LinesCheck x = testing::check_written_lines(read_file(kXFile));
  const testing::LinesCheck o = testing::check_written_lines(read_file(kOFile));
  EXPECT_EQ(x.fault, "");
  EXPECT_EQ(o.fault, "");
  EXPECT_EQ(x.lines, o.lines);
}

INSTANTIATE_TEST_SUITE_P(Of, ForeignLocks, ::testing::ValuesIn(kForeign),
                         [](const ::testing::TestParamInfo<Foreign>& param_info) {
                           return std::string(testing::name_of(param_info.param.kind));
                         });

}  // namespace
}  // namespace zelkor::reliability
