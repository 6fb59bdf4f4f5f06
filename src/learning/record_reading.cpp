// The reading statements of the tally readers and the record counters, each with its
// checkpoint.

#include "learning/record_reading.h"

#include "console/files/files.h"
#include "console/lifetime.h"

namespace zelkor::learning {

bool open_for_reading(const LearningSide& side) {
  console::open_file(side.file_name_variable, console::FileMode::Input, kInputFile);
  const bool opened = !console::error_pending();
  console::checkpoint();
  return opened;
}

bool records_left() {
  const bool left = !console::end_of_file(kInputFile);
  console::checkpoint();
  return left;
}

void read_record(const LearningSide& side) {
  input_record(kInputFile, side.record_game, side.record_square, side.record_score,
               side.record_count);
  console::checkpoint();
}

void close_reading() {
  console::close_file(kInputFile);
  console::checkpoint();
}

}  // namespace zelkor::learning
