/*
 * Checks choose_square, which picks an empty square from nine tallies and reports the threshold at
 * which it chose, against a reference countdown. The countdown starts at the tallies' sum, lowers
 * it by one each pass, and in each pass takes the first empty square, in letter order, whose tally
 * is above it. Named cases pin ties, negative tallies and taken squares; a seeded random sweep
 * compares both pass by pass; huge tallies must resolve without stepping; a full board yields no
 * choice.
 */
#include "game/square_choice.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

namespace zelkor {
namespace {

constexpr Int64 kMin = std::numeric_limits<Int64>::min();
constexpr Int64 kMax = std::numeric_limits<Int64>::max();

// `taken` lists the occupied squares, e.g. "AG".
std::array<Text, kSquares> board_with(const std::string& taken) {
  // A square is free when its text is empty; taken squares get "X".
  std::array<Text, kSquares> board{};
  for (char c : taken) board[c - 'A'] = "X";
  return board;
}

// The countdown pass by pass, for small tallies only.
std::optional<SquareChoice> count_down(const std::array<Int64, kSquares>& tally,
                                       const std::array<Text, kSquares>& board) {
  // Example "E in pass 7": the tallies sum to 14, and E's 9 first exceeds the count at 8, the
  // seventh value from 14 down.
  Int64 t = 0;
  for (Int64 v : tally) t += v;
  // The 100000-pass cap gives nullopt when no square qualifies, as on a full board.
  for (int pass = 0; pass < 100000; ++pass, --t) {
    for (int s = 0; s < kSquares; ++s) {
      if (tally[s] > t && board[s].empty()) return SquareChoice{s, t};
    }
  }
  return std::nullopt;
}

struct ChoiceCase {
  const char* name;
  std::array<Int64, kSquares> tally;
  const char* taken;
  char square;
  Int64 threshold;
};

TEST(SquareChoice, FollowsTheCountdown) {
  // Tie case: the sum is 35, C and G both hold 7, and both first exceed the count at 6; C is
  // scanned first.
  const ChoiceCase cases[] = {
      {"all zero: first empty square, second pass", {}, "", 'A', -1},
      {"all zero, A taken", {}, "A", 'B', -1},
      {"E in pass 7", {0, 5, 0, 0, 9, 0, 0, 0, 0}, "", 'E', 8},
      {"tie: the earlier letter", {1, 2, 7, 3, 4, 5, 7, 6, 0}, "", 'C', 6},
      {"taken A at 20 lengthens the count: D in pass 25",
       {20, 0, 0, 3, 0, 3, 0, 0, 0},
       "A",
       'D',
       2},
      {"negative tally: B above the sum, not the higher C",
       {-5, 1, 3, 0, 0, 0, 0, 0, 0},
       "A",
       'B',
       -1},
      {"H not I", {0, 0, 0, 0, 0, 0, 0, -2, -1}, "ABCDEFG", 'H', -3},
      {"a taken square is never chosen", {0, 0, 0, 0, 100, 0, 0, 0, 1}, "E", 'I', 0},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto choice = choose_square(c.tally, board_with(c.taken));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->square, c.square - 'A');
    EXPECT_EQ(choice->threshold, c.threshold);
  }
}

TEST(SquareChoice, MatchesTheCountdownPassByPass) {
  // A fixed seed keeps the rounds the same on every run; tallies from -6 to 12 keep the countdown
  // short.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<Int64> value(-6, 12);
  std::bernoulli_distribution taken(0.4);
  for (int round = 0; round < 3000; ++round) {
    std::array<Int64, kSquares> tally{};
    std::array<Text, kSquares> board{};
    for (int s = 0; s < kSquares; ++s) {
      tally[s] = value(rng);
      if (taken(rng)) board[s] = "O";
    }
    const auto expected = count_down(tally, board);
    const auto got = choose_square(tally, board);
    // A board filled by the 40% draws must give no choice from both.
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (!got) continue;
    ASSERT_EQ(got->square, expected->square) << "round " << round;
    ASSERT_EQ(got->threshold, expected->threshold) << "round " << round;
  }
}

TEST(SquareChoice, HugeTalliesChooseAtOnce) {
  // The sum wraps around as the countdown's own arithmetic does: MAX + MAX + 5 is 3.
  auto choice = choose_square({kMax, kMax, 5, 0, 0, 0, 0, 0, 0}, board_with("AB"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->square, 2);  // 5 > 3 in the first pass
  EXPECT_EQ(choice->threshold, 3);

  // A sum of some 2^62: passed pass by pass, the count would never end in time.
  choice = choose_square({kMax / 4, kMax / 4, 7, 0, 0, 0, 0, 0, 0}, board_with("A"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->square, 1);
  EXPECT_EQ(choice->threshold, kMax / 4 - 1);

  // Every empty square at the smallest value never qualifies: the first empty one is taken.
  std::array<Int64, kSquares> lowest{};
  lowest.fill(kMin);
  lowest[0] = 0;
  choice = choose_square(lowest, board_with("A"));
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->square, 1);
  EXPECT_EQ(choice->threshold, kMin);
}

TEST(SquareChoice, NoneOnAFullBoard) {
  // No empty square, so no choice, whatever the tallies.
  EXPECT_FALSE(choose_square({}, board_with("ABCDEFGHI")));
}

}  // namespace
}  // namespace zelkor
