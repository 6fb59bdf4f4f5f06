// The writers that learn from a win: each appends the records of the finished game to one
// learning file, from the game as played or with X and O exchanged, so that in every file
// the winner's moves stand under the file's own mark.

#include <string>

#include "console/files/files.h"
#include "console/lifetime.h"
#include "console/number_text.h"
#include "learning/cut_line.h"
#include "learning/learning_side.h"
#include "learning/learning_store.h"
#include "learning/win_records.h"
#include "state/game_types.h"

namespace zelkor {

namespace {

using console::checkpoint;

constexpr int kAppendFile = 1;

// One record line, one statement: four pieces that reach the file together with the line
// end. A failing piece ends the statement.
void print_record_line(const Text& game, const Text& square, Int64 score, Int64 count) {
  console::print_to_file(kAppendFile, "\"" + game + "\",", false);
  if (console::error_pending()) return;
  console::print_to_file(kAppendFile, "\"" + square + "\",", false);
  if (console::error_pending()) return;
  console::print_to_file(kAppendFile, console::int64_to_file_text(score) + ",", false);
  if (console::error_pending()) return;
  console::print_to_file(kAppendFile, console::int64_to_file_text(count), true);
}

const Text& snapshot_text(learning::Series series, int snapshot, bool own_is_as_played) {
  if (snapshot == 0) return state.game_after_move[0];
  const bool as_played = (series == learning::Series::Own) == own_is_as_played;
  return as_played ? state.game_after_move[snapshot] : state.swapped_game_after_move[snapshot];
}

void save_win(const learning::LearningSide& side, bool own_is_as_played) {
  // No learning from random games when the user declined it.
  if (state.random_learning_answer == "N" && state.game_type == kRandomOVsZelkorX) return;
  checkpoint();
  if (state.random_learning_answer == "n" && state.game_type == kRandomOVsZelkorX) return;
  checkpoint();
  side.file_name_variable = side.file_name;
  checkpoint();
  console::open_file(side.file_name_variable, console::FileMode::Append, kAppendFile,
                     learning::completion_of_cut_line);
  checkpoint();
  state.record_count = 1;
  checkpoint();
  const std::vector<learning::WinRecord> records = learning::win_records(state.move_count);
  checkpoint();
  for (const learning::WinRecord& record : records) {
    state.record_score = record.score;
    checkpoint();
    print_record_line(snapshot_text(record.series, record.snapshot, own_is_as_played),
                      state.square_of_move[record.move - 1], state.record_score,
                      state.record_count);
    checkpoint();
  }
  console::close_file(kAppendFile);
  checkpoint();
}

}  // namespace

void save_x_win_to_x_file() {
  save_win(learning::x_side(), true);
}
void save_x_win_to_o_file() {
  save_win(learning::o_side(), false);
}
void save_o_win_to_x_file() {
  save_win(learning::x_side(), false);
}
void save_o_win_to_o_file() {
  save_win(learning::o_side(), true);
}

}  // namespace zelkor
