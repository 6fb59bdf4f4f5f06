// The kill test: self-play at play speed 1, killed with SIGKILL at random moments, again and
// again in one folder. After every kill each learning file must hold what it held before,
// followed only by whole lines in the writers' exact form, but for a last line cut at a page
// boundary, which the next append must end before its own line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "console/file_cut_line.h"
#include "files/temp_folder.h"
#include "reliability/append_only.h"
#include "reliability/child_run.h"
#include "reliability/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::read_file;

const std::string kXFile = "PELMORIQDATA1.TXT";
const std::string kOFile = "PELMORIQDATA2.TXT";

int kills_to_make() {
  const char* figure = std::getenv("ZELKOR_KILLS");
  return figure != nullptr ? std::atoi(figure) : 200;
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
      const std::string ended = cut + console::detail::completion_of_cut_line(cut);
      if (now.compare(start, ended.size(), ended) != 0) {
        return name + ": the line cut at byte " + std::to_string(start) +
               " was not ended before the next: \"" + now.substr(start, 80) + "\"";
      }
      from = start + ended.size();
      cut.clear();
    }
    const LinesCheck check = check_written_lines(now, from);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    if (check.cut_at != std::string_view::npos && now.size() % page == 0 &&
        !console::detail::completion_of_cut_line(std::string_view(now).substr(check.cut_at))
             .empty()) {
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
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // A series starts with a wait of 0.05 s; most kills fall in the first milliseconds of play
  // after it, a few before it.
  std::uniform_int_distribution<int> delay_us(40'000, 80'000);

  testing::TempFolder folder;
  AppendOnly guard({kXFile, kOFile});
  LearningFile x(kXFile);
  LearningFile o(kOFile);
  int grew = 0;
  int within_a_win = 0;
  for (int kill = 0; kill < kills; ++kill) {
    // ZELKOR against itself and against the random player, in turns.
    const std::string type = kill % 2 == 0 ? "3" : "2";
    // A reading of a file that ends in a cut line meets a short record: its error box is
    // answered Yes, as a player would, and play goes on to the append that ends the line.
    const char* boxes = x.cut.empty() && o.cut.empty() ? "no" : "yes";
    const pid_t pid =
        start_child({ZELKOR_SELFPLAY, "--type", type, "--games", "1000000000", "--speed", "1",
                     "--learn", "y", "--report-every", "0", "--boxes", boxes},
                    folder.path());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    ASSERT_TRUE(kill_child(pid)) << "the self-play ended before kill " << kill;
    const std::size_t lines_before = x.lines + o.lines;
    const auto imbalance_before = static_cast<long>(x.lines) - static_cast<long>(o.lines);
    const std::string x_fault = x.check_after_kill();
    ASSERT_EQ(x_fault, "") << "after kill " << kill;
    const std::string o_fault = o.check_after_kill();
    ASSERT_EQ(o_fault, "") << "after kill " << kill;
    if (x.lines + o.lines > lines_before) ++grew;
    // Every win adds as many lines to each file: a change in the difference means the kill
    // fell among the records of a win.
    if (static_cast<long>(x.lines) - static_cast<long>(o.lines) != imbalance_before) {
      ++within_a_win;
    }
  }
  std::printf(
      "kills=%d kills_after_growth=%d kills_within_a_win=%d x_lines=%zu o_lines=%zu "
      "lines_cut_at_a_page_boundary=%zu append_only=%s\n",
      kills, grew, within_a_win, x.lines, o.lines, x.cuts + o.cuts, guard.active() ? "yes" : "no");
  ::testing::Test::RecordProperty("kills", kills);
  ::testing::Test::RecordProperty("kills_within_a_win", within_a_win);
  // The kills must have met play that writes, or the test proves nothing.
  EXPECT_GT(grew, kills / 4);
  EXPECT_GT(x.lines, 0u);
}

}  // namespace
}  // namespace zelkor::reliability
