#include "console/random.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "console/lifetime.h"
#include "support/headless_console.h"

namespace zelkor::console {
namespace {

using Random = testing::HeadlessConsoleTest;

TEST_F(Random, SequenceFromTheFirstState) {
  ASSERT_EQ(random_state, 327680u);
  // (s * 16598013 + 12820163) mod 2^24, worked out by hand from 327680.
  const std::uint32_t states[] = {11837123, 8949370, 9722709, 4858052, 5065847};
  for (std::uint32_t state : states) {
    const float r = next_random();
    EXPECT_EQ(random_state, state);
    EXPECT_EQ(r, static_cast<float>(state) / 16777216.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
  }
}

TEST_F(Random, LargestStateDrawsTheTopValue) {
  // 0xFFFFFF follows the state 0xC4C4EC: (0xC4C4EC * 16598013 + 12820163) mod 2^24.
  random_state = 0xC4C4EC;
  const float r = next_random();
  ASSERT_EQ(random_state, 0xFFFFFFu);
  EXPECT_LT(r, 1.0f);
  EXPECT_EQ(random_pick_of(r, 10), 10);
  EXPECT_EQ(random_pick_of(r, 8), 8);
}

struct SeedCase {
  double t;
  std::uint32_t state_after;  // from 0x123456
};

void PrintTo(const SeedCase& c, std::ostream* os) {
  *os << c.t;
}

class Seeding : public ::testing::TestWithParam<SeedCase> {};

TEST_P(Seeding, UpperBitsFromTheDoubleLowByteKept) {
  random_state = 0x123456;
  seed_random(GetParam().t);
  EXPECT_EQ(random_state, GetParam().state_after) << std::hex << random_state;
}

// h = upper 32 bits of the double; h ^ (h >> 16); its low 16 bits into bits 8..23.
// 1.0 is 0x3FF00000 00000000: 0x3FF00000 ^ 0x3FF0 = 0x3FF03FF0.
// 43200.0 is 0x40E51800 ...: 0x40E51800 ^ 0x40E5 = 0x40E558E5.
// The timer's 0.98901099f (0x3F7D2FD3) as a double is 0x3FEFA5FA 60000000: low 16 of the
// xor 0x9A15.
INSTANTIATE_TEST_SUITE_P(Values, Seeding,
                         ::testing::Values(SeedCase{0.0, 0x000056}, SeedCase{1.0, 0x3FF056},
                                           SeedCase{-1.0, 0xBFF056}, SeedCase{0.5, 0x3FE056},
                                           SeedCase{43200.0, 0x58E556},
                                           SeedCase{static_cast<double>(0.98901099f), 0x9A1556}));

TEST_F(Random, SeededDrawOfTheGame) {
  seed_random(43200.0);
  EXPECT_EQ(random_state, 0x58E500u);
  const float r = next_random();
  EXPECT_EQ(random_state, 9236419u);
  EXPECT_EQ(random_pick_of(r, 8), 5);
  EXPECT_EQ(random_pick_of(r, 10), 6);
}

TEST_F(Random, PickIsWorkedOutInSinglePrecision) {
  EXPECT_EQ(random_pick_of(0.0f, 10), 1);
  EXPECT_EQ(random_pick_of(0.5f, 8), 5);
  // 15099494 / 2^24 * 10 is 9 - 2^-22: the exact floor gives 9, but the single-precision
  // product rounds to 9.0, so the draw is 10.
  const float r = static_cast<float>(15099494) / 16777216.0f;
  EXPECT_LT(static_cast<double>(r) * 10.0, 9.0);
  EXPECT_EQ(random_pick_of(r, 10), 10);
}

TEST_F(Random, SingleToIntRoundsToEvenAndOverflows) {
  EXPECT_EQ(single_to_int(2.5f), 2);
  EXPECT_EQ(single_to_int(3.5f), 4);
  EXPECT_EQ(single_to_int(-32768.0f), -32768);
  EXPECT_FALSE(error_pending());
  EXPECT_EQ(single_to_int(32767.6f), 0);
  EXPECT_EQ(pending_error(), 6);
}

}  // namespace
}  // namespace zelkor::console
