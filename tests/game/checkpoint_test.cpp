// The statement checkpoint in whole series: every checkpoint of the flow is visited, and
// between two of them the program runs one statement. A checkpoint left out lets two
// statements run together, which these tests see as two effects between visits.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/headless_backend.h"
#include "console/lifetime.h"
#include "flow_keys.h"
#include "learning/learning_store.h"
#include "state/program_state.h"
#include "support/headless_console.h"

namespace zelkor {
namespace {

using testing::series_start;

// What one statement may change, as it stood at a checkpoint.
struct Snapshot {
  ProgramState state;
  std::vector<std::string> rows;
  int cursor_row = 0;
  int cursor_column = 0;
  std::uintmax_t x_file_size = 0;
  std::uintmax_t o_file_size = 0;
};

std::uintmax_t size_of(const char* file) {
  std::error_code missing;
  const std::uintmax_t size = std::filesystem::file_size(file, missing);
  return missing ? 0 : size;
}

template <class T>
int changed(const T& a, const T& b) {
  return a == b ? 0 : 1;
}
template <class T, std::size_t n>
int changed(const std::array<T, n>& a, const std::array<T, n>& b) {
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) count += changed(a[i], b[i]);
  return count;
}

// The variables of the flow that differ. A record read by the learning store sets its four
// work variables and, read in the writers' form, adds to the tallies in the same step; so the
// learning work variables and the tallies count as one.
int changed_variables(const ProgramState& a, const ProgramState& b) {
  const int series =
      changed(a.games_to_play, b.games_to_play) + changed(a.games_played, b.games_played) +
      changed(a.x_wins, b.x_wins) + changed(a.o_wins, b.o_wins) + changed(a.draws, b.draws) +
      changed(a.draw_streak, b.draw_streak) + changed(a.play_speed, b.play_speed) +
      changed(a.delay_counter, b.delay_counter) + changed(a.game_type, b.game_type) +
      changed(a.learning_plus_answer, b.learning_plus_answer) +
      changed(a.random_learning_answer, b.random_learning_answer) +
      changed(a.first_mover_answer, b.first_mover_answer) +
      changed(a.next_first_mark, b.next_first_mark) + changed(a.quit_answer, b.quit_answer) +
      changed(a.start_answer, b.start_answer);
  const int board =
      changed(a.square, b.square) + changed(a.move_count, b.move_count) +
      changed(a.move_entry, b.move_entry) + changed(a.swapped_move_entry, b.swapped_move_entry) +
      changed(a.square_of_move, b.square_of_move) + changed(a.game_so_far, b.game_so_far) +
      changed(a.swapped_game_so_far, b.swapped_game_so_far) +
      changed(a.game_after_move, b.game_after_move) +
      changed(a.swapped_game_after_move, b.swapped_game_after_move) + changed(a.line, b.line) +
      changed(a.x_won, b.x_won) + changed(a.o_won, b.o_won) + changed(a.board_full, b.board_full);
  const int turn =
      changed(a.mover_mark, b.mover_mark) + changed(a.opponent_mark, b.opponent_mark) +
      changed(a.chosen_square, b.chosen_square) + changed(a.human_x_moved, b.human_x_moved) +
      changed(a.human_o_moved, b.human_o_moved) + changed(a.zelkor_x_moved, b.zelkor_x_moved) +
      changed(a.zelkor_o_moved, b.zelkor_o_moved) + changed(a.random_o_moved, b.random_o_moved) +
      changed(a.random_pick, b.random_pick) + changed(a.x_pick_threshold, b.x_pick_threshold) +
      changed(a.o_pick_threshold, b.o_pick_threshold);
  const bool learning = a.x_tally != b.x_tally || a.o_tally != b.o_tally ||
                        static_cast<const LearningWorkState&>(a) != b;
  return series + board + turn + (learning ? 1 : 0);
}

// The state reset_game makes of `before`: one statement however many variables it sets.
ProgramState reset_from(const ProgramState& before) {
  const ProgramState saved = state;
  state = before;
  reset_game();
  ProgramState reset = state;
  state = saved;
  return reset;
}

// Stops at every checkpoint: a pause is always requested, and the key that ends it raises an
// error, whose box names the checkpoint's line, takes a snapshot and requests the next pause.
// A key wait of the line entry ends the pause the same way and then takes a key of the script.
class CheckpointTracer final : public console::Backend {
 public:
  struct Visit {
    unsigned line = 0;
    Snapshot after;
    bool keys_taken = false;  // the statement before it took keys
  };

  explicit CheckpointTracer(testing::HeadlessConsole& run) : run_(run), inner_(run.backend) {
    inner_.wait_pass_cap = 2;  // each pass of a counted wait is a checkpoint
    console::set_backend(*this);
    console::request_pause();
  }
  ~CheckpointTracer() override { console::set_backend(inner_); }

  std::vector<Visit> visits;
  // Asked for keys whenever the script is used up and the program waits; none ends the run.
  std::string (*player)(const console::TextPage&) = nullptr;

  void hide_window() override { inner_.hide_window(); }
  void show_window() override { inner_.show_window(); }
  void centre_window() override { inner_.centre_window(); }
  void wait_for_key() override {
    if (console::pause_requested()) {
      console::press_key(console::Key{' '});  // ends the pause, goes no further
      console::raise_error(static_cast<console::ErrorNumber>(kTraceError));
      return;
    }
    // One key at a time, so that every entry waits for its keys here.
    keys_taken_ = true;
    if (inner_.script.empty() && player) inner_.type(player(run_.page()));
    if (inner_.script.empty()) inner_.wait_for_key();  // ends the run
    console::press_key(inner_.script.front());
    inner_.script.pop_front();
  }
  bool runtime_error_box(std::string_view caption, std::string_view text) override {
    EXPECT_EQ(caption, "Unhandled Error #" + std::to_string(kTraceError));
    const std::string_view tag = "Line: ";
    EXPECT_EQ(text.substr(0, tag.size()), tag);
    visits.push_back({static_cast<unsigned>(std::stoul(std::string(text.substr(tag.size())))),
                      snapshot(), keys_taken_});
    keys_taken_ = false;
    console::request_pause();
    return true;
  }
  void critical_error_box(std::string_view caption, std::string_view text) override {
    inner_.critical_error_box(caption, text);
  }
  [[noreturn]] void park_program_thread() override { inner_.park_program_thread(); }
  console::Clock& clock() override { return inner_.clock(); }
  std::uint64_t counted_wait_passes(std::uint64_t passes) override {
    return inner_.counted_wait_passes(passes);
  }

 private:
  static constexpr int kTraceError = 5;

  Snapshot snapshot() const {
    Snapshot s{state, {}, 0, 0, size_of(kXLearningFileName), size_of(kOLearningFileName)};
    const console::TextPage page = run_.page();
    for (int r = 1; r <= page.rows(); ++r) s.rows.push_back(page.row_text(r));
    s.cursor_row = page.cursor_row();
    s.cursor_column = page.cursor_column();
    return s;
  }

  testing::HeadlessConsole& run_;
  console::HeadlessBackend& inner_;
  bool keys_taken_ = false;
};

bool blank(const std::string& row) {
  return row.find_first_not_of(' ') == std::string::npos;
}

// The screen statements the page shows: a clear, a change of mode or a scroll of one row is
// one; else one for each row written or passed, as a line, a blank line or a prompt writes or
// passes one.
int page_effects(const Snapshot& before, const Snapshot& after) {
  if (before.rows == after.rows && before.cursor_row == after.cursor_row &&
      before.cursor_column == after.cursor_column) {
    return 0;
  }
  if (before.rows.size() != after.rows.size()) return 1;
  if (std::all_of(after.rows.begin(), after.rows.end(), blank) && after.cursor_row == 1) return 1;
  const std::size_t last = after.rows.size() - 1;
  if (before.cursor_row == after.cursor_row && after.cursor_row == static_cast<int>(last)) {
    // Rows 3 to 28 moved up one (row 29 may have been written before it moved; the page's
    // last row is never written).
    if (std::equal(after.rows.begin() + 1, after.rows.begin() + static_cast<long>(last) - 2,
                   before.rows.begin() + 2)) {
      return 1;
    }
  }
  int rows = 0;
  for (std::size_t r = 0; r < after.rows.size(); ++r)
    rows += changed(before.rows[r], after.rows[r]);
  return std::max({1, rows, after.cursor_row - before.cursor_row});
}

// The effects of what ran between two checkpoints: each variable changed, each line the page
// shows written, each file written.
int effects_between(const Snapshot& before, const Snapshot& after) {
  int variables = changed_variables(before.state, after.state);
  if (variables > 1 && after.state == reset_from(before.state)) variables = 1;
  return variables + page_effects(before, after) + changed(before.x_file_size, after.x_file_size) +
         changed(before.o_file_size, after.o_file_size);
}

TEST(Checkpoint, BetweenTwoCheckpointsOfASeriesRunsOneStatement) {
  for (const testing::GameTypeCase& c : testing::kEveryGameType) {
    SCOPED_TRACE(c.name);
    testing::HeadlessConsole run;
    CheckpointTracer tracer(run);
    tracer.player = testing::first_free_square;
    // Three games, so that wins are written and read back, up to the final prompt.
    run.type(series_start("3", "2") + c.options);
    EXPECT_EQ(run.run(), console::HeadlessRunEnded::Why::ScriptEnded);
    ASSERT_EQ(state.games_played, 3) << run.screen();
    EXPECT_EQ(run.row(29), " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ?");
    ASSERT_GT(tracer.visits.size(), 100u);
    for (std::size_t i = 1; i < tracer.visits.size(); ++i) {
      const CheckpointTracer::Visit& visit = tracer.visits[i];
      // A keyboard entry echoes its keys and sets its variable, after its prompt.
      const int allowed = visit.keys_taken ? 2 : 1;
      const Snapshot& before = tracer.visits[i - 1].after;
      if (visit.keys_taken) {
        EXPECT_FALSE(blank(before.rows[static_cast<std::size_t>(before.cursor_row) - 1]))
            << "no prompt before the entry at line " << visit.line << " (visit " << i << ")";
      }
      EXPECT_LE(effects_between(before, visit.after), allowed)
          << "between the checkpoints of lines " << tracer.visits[i - 1].line << " and "
          << visit.line << " (visits " << i - 1 << " and " << i << ")";
      EXPECT_GT(visit.line, 0u);
    }
  }
}

}  // namespace
}  // namespace zelkor
