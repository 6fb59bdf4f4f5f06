#include <cstring>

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

// Adds the score to the tally of the square; a sum beyond the 64-bit range is an overflow
// error and leaves the tally as it was.
void add_score(const learning::LearningSide& side, int square, Int64 score) {
  if (square < 0) return;
  Int64 sum;
  if (__builtin_add_overflow(side.tallies[square], score, &sum)) {
    console::raise_error(6);
    return;
  }
  side.tallies[square] = sum;
}

void add_matching_score(const learning::LearningSide& side) {
  if (side.record_game != state.game_so_far) return;
  add_score(side, learning::square_index(side.record_square), side.record_score);
}

// The same test on a record in the writers' form: one comparison of its 18-byte game with
// the game so far, which no reading changes.
class WrittenRecordMatcher {
 public:
  explicit WrittenRecordMatcher(const Text& game_so_far)
      : game_(game_so_far.data()),
        comparable_(game_so_far.size() == console::detail::kGameLength) {}

  void add_matching_score(const learning::LearningSide& side,
                          const console::RecordLine& line) const {
    if (!comparable_ || std::memcmp(line.game, game_, console::detail::kGameLength) != 0) return;
    const bool letter = line.square >= 'A' && line.square <= 'I';
    add_score(side, letter ? line.square - 'A' : -1, line.score);
  }

 private:
  const char* game_;
  bool comparable_;
};

void tally_file(const learning::LearningSide& side) {
  side.file_name_variable = side.file_name;
  check_events();
  const bool exists = console::file_exists(side.file_name_variable);
  check_events();
  if (!exists) return;
  // The game so far does not change while the file is read.
  const WrittenRecordMatcher matcher(state.game_so_far);
  learning::read_every_record(
      side, [&](const console::RecordLine& line) { matcher.add_matching_score(side, line); },
      [&] { add_matching_score(side); });
}

}  // namespace

void tally_x_file() {
  tally_file(learning::x_side());
}
void tally_o_file() {
  tally_file(learning::o_side());
}

}  // namespace zelkor
