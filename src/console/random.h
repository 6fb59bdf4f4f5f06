#pragma once

// The 24-bit linear congruential generator of the game's random draws, and its seeding from
// the clock. Plain data, so the exact sequence can be tested.

#include <cstdint>

namespace zelkor::console {

inline constexpr std::uint32_t kInitialRandomState = 327680;

// The generator's 24-bit state (program thread only).
extern std::uint32_t random_state;

// random_state = (random_state * 16598013 + 12820163) mod 2^24; returns random_state / 2^24.
float next_random();
// Bits 8..23 of the state take the low 16 bits of h ^ (h >> 16), h the upper 32 bits of the
// IEEE-754 double holding t; bits 0..7 stay.
void seed_random(double t);

// The largest whole number not above x, in single precision.
float floor_single(float x);
// x rounded to the nearest whole number (ties to even) as a signed 16-bit integer; outside
// -32768..32767 it raises error 6 (Overflow) and gives 0.
std::int16_t single_to_int(float x);
// A draw of 1..n: floor(r * n) + 1 computed in single precision, stored as a signed 16-bit
// integer.
std::int16_t random_pick_of(float r, int n);

}  // namespace zelkor::console
