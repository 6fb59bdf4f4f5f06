/*
 * Draws the game's random numbers from one 24-bit state that every function here shares through
 * random_state, reseeds part of that state from a clock reading, and turns a draw into a signed
 * 16-bit whole number that raises an overflow error instead of wrapping.
 */
#include "console/random.h"

#include <bit>
#include <cmath>

#include "console/lifetime.h"

namespace zelkor::console {

std::uint32_t random_state = kInitialRandomState;

float next_random() {
  const std::uint64_t next = std::uint64_t{random_state} * 16598013u + 12820163u;
  // Masking to 24 bits keeps the state in 0..2^24-1, so the quotient below runs from 0 to just
  // under 1.
  random_state = static_cast<std::uint32_t>(next & 0xFFFFFFu);
  // Exact: a 24-bit value fits a float's significand, and 2^24 is a power of two.
  return static_cast<float>(random_state) / 16777216.0f;
}

void seed_random(double t) {
  std::uint32_t h = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t) >> 32);
  h ^= h >> 16;
  random_state = (random_state & 0xFFu) | ((h & 0xFFFFu) << 8);
}

float floor_single(float x) {
  return std::floor(x);
}

std::int16_t single_to_int(float x) {
  const float whole = std::nearbyint(x);
  // The negated test also rejects NaN, which fails both comparisons.
  if (!(whole >= -32768.0f && whole <= 32767.0f)) {
    raise_error(ErrorNumber::overflow);
    return 0;
  }
  return static_cast<std::int16_t>(whole);
}

std::int16_t random_pick_of(float r, int n) {
  const float product = r * static_cast<float>(n);
  return single_to_int(floor_single(product) + 1.0f);
}

}  // namespace zelkor::console
