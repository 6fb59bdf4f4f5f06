// The tally readers: before each move of ZELKOR they read the whole learning file of its mark
// and add the score of every record whose game is the game so far to the tally of the
// record's square. Nothing is cached: another program may change the file between readings.

#include <cstdint>

#include "console/files/files.h"
#include "console/lifetime.h"
#include "learning/checked_sum.h"
#include "learning/learning_store.h"
#include "learning/record_reading.h"

namespace zelkor {

namespace {

using console::checkpoint;

void add_score(const learning::LearningSide& side, int square, Int64 score) {
  if (square >= 0) learning::add_checked(side.tallies[square], score);
}

void add_matching_score(const learning::LearningSide& side) {
  if (side.record_game != state.game_so_far) return;
  add_score(side, learning::square_index(side.record_square), side.record_score);
}

// The same test on a record in the writers' form: its 18-byte game against the game so far,
// which no reading changes, as three words held in registers and one branch.
class WrittenRecordMatcher {
 public:
  explicit WrittenRecordMatcher(const Text& game_so_far) {
    // A game so far of another length matches no record of this form.
    unmatchable_ = game_so_far.size() != kGame;
    if (!unmatchable_) words_ = words_of(game_so_far.data());
  }

  void add_matching_score(const learning::LearningSide& side,
                          const learning::RecordLine& line) const {
    const Words game = words_of(line.game);
    const std::uint64_t differences = (game.first ^ words_.first) | (game.middle ^ words_.middle) |
                                      (game.last ^ words_.last) | unmatchable_;
    if (differences != 0) return;
    const bool letter = line.square >= 'A' && line.square <= 'I';
    add_score(side, letter ? line.square - 'A' : -1, line.score);
  }

 private:
  static constexpr std::size_t kGame = learning::detail::kGameLength;
  // Bytes 0..7, 8..15 and 10..17 of a game.
  struct Words {
    std::uint64_t first = 0;
    std::uint64_t middle = 0;
    std::uint64_t last = 0;
  };
  static Words words_of(const char* game) {
    return {learning::detail::load_word(game), learning::detail::load_word(game + 8),
            learning::detail::load_word(game + kGame - 8)};
  }

  Words words_;
  std::uint64_t unmatchable_;
};

void tally_file(const learning::LearningSide& side) {
  side.file_name_variable = side.file_name;
  checkpoint();
  const bool exists = console::file_exists(side.file_name_variable);
  checkpoint();
  if (!exists) return;
  const WrittenRecordMatcher matcher(state.game_so_far);
  learning::read_every_record(
      side, [&](const learning::RecordLine& line) { matcher.add_matching_score(side, line); },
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
