// The kill test: self-play at play speed 1, killed with SIGKILL again and again in one folder,
// each time at a random moment after its learning files were seen to grow, so that every kill
// meets a series that writes, however slow the machine or the build. The series are of ZELKOR
// against the random player and against itself, in turns, until ZELKOR against itself has
// learnt to draw every game. After every kill each learning file must hold what it held
// before, followed only by whole lines in the writers' exact form, but for a last line cut at
// a page boundary, which the next append must end before its own line.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "learning/cut_line.h"
#include "reliability/append_only.h"
#include "reliability/learning_files.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::kill_child;
using testing::read_file;
using testing::start_child;

// Only a hang reaches it, whatever the build and the load.
constexpr auto kGrowthBound = std::chrono::minutes(5);
// ZELKOR against itself learns within a few hundred games to draw every game, and then writes
// no more: a series of it that plays this many games without a write is taken to draw for ever.
constexpr std::size_t kGamesOfDraws = 300;

int kills_to_make() {
  const char* figure = std::getenv("ZELKOR_KILLS");
  return figure != nullptr ? std::atoi(figure) : 200;
}

// The seed of the kill moments and game types: ZELKOR_KILL_SEED replays a run's choices.
unsigned seed_to_use() {
  const char* figure = std::getenv("ZELKOR_KILL_SEED");
  return figure != nullptr ? static_cast<unsigned>(std::strtoul(figure, nullptr, 10))
                           : static_cast<unsigned>(std::random_device{}());
}

std::size_t size_of(const std::string& name) {
  struct stat status {};
  return ::stat(name.c_str(), &status) == 0 ? static_cast<std::size_t>(status.st_size) : 0;
}

// The last bytes of each file, for a failure message.
std::string ends_of_files() {
  std::string ends;
  for (const std::string& name : {kXFile, kOFile}) {
    const std::string content = read_file(name);
    ends += "\n" + name + " (" + std::to_string(content.size()) + " bytes): ..." +
            content.substr(content.size() - std::min<std::size_t>(content.size(), 100));
  }
  return ends;
}

enum class Wait { Grew, DrawsForEver, Ended, Hung };

// Waits until the files hold more than `bytes` together. `games` is the self-play's output,
// a line a game; with `count_games` set, kGamesOfDraws of them without a write end the wait.
Wait wait_for_growth(pid_t pid, std::size_t bytes, const std::string& games, bool count_games) {
  const auto end = std::chrono::steady_clock::now() + kGrowthBound;
  while (size_of(kXFile) + size_of(kOFile) <= bytes) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return Wait::Ended;
    if (std::chrono::steady_clock::now() > end) return Wait::Hung;
    if (count_games) {
      const std::string played = read_file(games);
      if (static_cast<std::size_t>(std::count(played.begin(), played.end(), '\n')) >=
              kGamesOfDraws &&
          size_of(kXFile) + size_of(kOFile) <= bytes) {
        return Wait::DrawsForEver;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return Wait::Grew;
}

struct LearningFile {
  explicit LearningFile(std::string file) : name(std::move(file)) {}

  std::string name;
  std::string content;  // as at the last kill
  std::size_t lines = 0;
  // The system copies a write one page at a time and a kill can stop it between two pages,
  // so a line that spans a page boundary can be left cut there. Such a line, until the next
  // append ends it.
  std::string cut;
  std::size_t cuts = 0;

  // Checks the file after a kill; returns what is wrong, or nothing.
  std::string check_after_kill() {
    std::string now = read_file(name);
    if (now.size() < content.size() || now.compare(0, content.size(), content) != 0) {
      return name + " lost or changed bytes it held before the kill";
    }
    std::size_t from = content.size();
    if (!cut.empty() && now.size() > content.size()) {
      // The next append ended the cut line before its own, with the fewest bytes that make
      // it a record of four fields.
      const std::size_t start = content.size() - cut.size();
      const std::string ended = cut + learning::completion_of_cut_line(cut);
      if (now.compare(start, ended.size(), ended) != 0) {
        return name + ": the line cut at byte " + std::to_string(start) +
               " was not ended before the next: \"" + now.substr(start, 80) + "\"";
      }
      from = start + ended.size();
      cut.clear();
    }
    const testing::LinesCheck check = testing::check_written_lines(now, from);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (check.cut_at != std::string_view::npos && now.size() % page == 0 &&
        !learning::completion_of_cut_line(std::string_view(now).substr(check.cut_at)).empty()) {
      cut = now.substr(check.cut_at);
      ++cuts;
    } else if (!check.fault.empty()) {
      return name + ": " + check.fault;
    }
    lines += check.lines;
    content = std::move(now);
    return "";
  }
};

TEST(Kill, EveryKillLeavesWholeLinesAndFilesThatOnlyGrew) {
  const int kills = kills_to_make();
  const unsigned seed = seed_to_use();
  std::printf("kill test: ZELKOR_KILL_SEED=%u ZELKOR_KILLS=%d replays these choices\n", seed,
              kills);
  std::fflush(stdout);
  SCOPED_TRACE("ZELKOR_KILL_SEED=" + std::to_string(seed));
  std::mt19937 random(seed);
  // After the first growth: a game of the Release build takes well under a millisecond, one
  // of the sanitizer builds a few, so the kills fall among the records of a win, between two
  // wins and during the readings of the next game.
  std::uniform_int_distribution<int> delay_us(0, 3'000);

  testing::TempFolder folder;
  AppendOnly guard({kXFile, kOFile});
  LearningFile x(kXFile);
  LearningFile o(kOFile);
  int within_a_win = 0;
  int zelkor_kills = 0;
  bool zelkor_draws_for_ever = false;
  const std::string games = folder.path() + "/selfplay-games.txt";
  const std::string errors = folder.path() + "/selfplay-errors.txt";
  for (int kill = 0; kill < kills; ++kill) {
    // ZELKOR against itself and against the random player, in turns, until ZELKOR against
    // itself draws for ever: the random player then takes its turns as well.
    const bool zelkor_v_zelkor = kill % 2 == 1 && !zelkor_draws_for_ever;
    const std::string type = zelkor_v_zelkor ? "2" : "3";
    // A reading of a file that ends in a cut line meets a short record: its error box is
    // answered Yes, as a player would, and play goes on to the append that ends the line.
    const char* boxes = x.cut.empty() && o.cut.empty() ? "0" : "all";
    const pid_t pid =
        start_child({ZELKOR_SELFPLAY, "--type", type, "--games", "1000000000", "--speed", "1",
                     "--learn", "y", "--report-every", "1", "--yes", boxes},
                    folder.path(), games, errors);
    ASSERT_GT(pid, 0);
    const std::size_t bytes_before = x.content.size() + o.content.size();
    const Wait waited = wait_for_growth(pid, bytes_before, games, zelkor_v_zelkor);
    if (waited == Wait::DrawsForEver) {
      kill_child(pid);
      ASSERT_EQ(x.check_after_kill(), "");
      ASSERT_EQ(o.check_after_kill(), "");
      zelkor_draws_for_ever = true;
      --kill;  // made again against the random player
      continue;
    }
    if (waited != Wait::Grew) kill_child(pid);
    ASSERT_EQ(waited, Wait::Grew) << "before kill " << kill << " (type " << type << ", boxes "
                                  << boxes << ") the self-play "
                                  << (waited == Wait::Ended ? "ended"
                                                            : "wrote nothing within the bound")
                                  << "; it said: " << read_file(errors).substr(0, 2000)
                                  << "\nthe ends of the files: " << ends_of_files();
    zelkor_kills += zelkor_v_zelkor ? 1 : 0;
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_TRUE(kill_child(pid)) << "the self-play ended before kill " << kill;
    const auto imbalance_before = static_cast<long>(x.lines) - static_cast<long>(o.lines);
    const std::string x_fault = x.check_after_kill();
    ASSERT_EQ(x_fault, "") << "after kill " << kill;
    const std::string o_fault = o.check_after_kill();
    ASSERT_EQ(o_fault, "") << "after kill " << kill;
    ASSERT_GT(x.content.size() + o.content.size(), bytes_before)
        << "kill " << kill << " found the files no longer than before it";
    // Every win adds as many lines to each file: a change in the difference means the kill
    // fell among the records of a win.
    if (static_cast<long>(x.lines) - static_cast<long>(o.lines) != imbalance_before) {
      ++within_a_win;
    }
  }
  std::printf(
      "kills=%d (each after growth) of_zelkor_v_zelkor=%d kills_within_a_win=%d x_lines=%zu "
      "o_lines=%zu lines_cut_at_a_page_boundary=%zu append_only=%s\n",
      kills, zelkor_kills, within_a_win, x.lines, o.lines, x.cuts + o.cuts,
      guard.active() ? "yes" : "no");
  ::testing::Test::RecordProperty("kills", kills);
  ::testing::Test::RecordProperty("kills_within_a_win", within_a_win);
  EXPECT_GT(x.lines, 0u);
}

}  // namespace
}  // namespace zelkor::reliability
