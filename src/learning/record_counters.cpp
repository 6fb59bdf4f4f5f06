// The record counters: at the end of a series they add up the count fields of a learning
// file into the learning data total (its number of records, since every record is written
// with count 1). Each starts the total from 0, so the O counter's total is the one shown.

#include "console/files/field_text.h"
#include "console/files/files.h"
#include "console/lifetime.h"
#include "learning/checked_sum.h"
#include "learning/learning_store.h"
#include "learning/record_reading.h"

namespace zelkor {

namespace {

using console::checkpoint;

void add_count(Int64 count) {
  learning::add_checked(state.learning_data_total, count);
}

void count_file(const learning::LearningSide& side) {
  console::set_read_text(side.record_game, "");
  console::set_read_text(side.record_square, "");
  side.record_score = 0;
  side.record_count = 0;
  checkpoint();
  state.learning_data_total = 0;
  checkpoint();
  side.file_name_variable = side.file_name;
  checkpoint();
  const bool exists = console::file_exists(side.file_name_variable);
  checkpoint();
  if (!exists) return;
  learning::read_every_record(
      side, [](const learning::RecordLine& line) { add_count(line.count); },
      [&] { add_count(side.record_count); });
}

}  // namespace

void count_x_file() {
  count_file(learning::x_side());
}
void count_o_file() {
  count_file(learning::o_side());
}

}  // namespace zelkor
