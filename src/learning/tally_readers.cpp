#include "console/files.h"
#include "console/lifetime.h"
#include "learning/learning_store.h"
#include "learning/record_reading.h"

// The tally readers: before each move of ZELKOR they read the whole learning file of its mark
// and add the score of every record whose game is the game so far to the tally of the
// record's square. Nothing is cached: another program may change the file between readings.
namespace zelkor {

namespace {

using console::check_events;

// Adds the record's score to its square's tally when its game is the game so far. A sum
// beyond the 64-bit range is an overflow error and leaves the tally as it was.
void add_matching_score(const learning::LearningSide& side) {
  if (side.record_game != state.game_so_far) return;
  const int square = learning::square_index(side.record_square);
  if (square < 0) return;
  Int64 sum;
  if (__builtin_add_overflow(side.tallies[square], side.record_score, &sum)) {
    console::raise_error(6);
    return;
  }
  side.tallies[square] = sum;
}

void tally_file(const learning::LearningSide& side) {
  side.file_name_variable = side.file_name;
  check_events();
  const bool exists = console::file_exists(side.file_name_variable);
  check_events();
  if (!exists) return;
  if (learning::open_for_reading(side)) {
    while (learning::records_left()) {
      learning::read_record(side);
      add_matching_score(side);
      check_events();
    }
  }
  learning::close_reading();
}

}  // namespace

void tally_x_file() {
  tally_file(learning::x_side());
}
void tally_o_file() {
  tally_file(learning::o_side());
}

}  // namespace zelkor
