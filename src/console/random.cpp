#include "console/random.h"

#include <bit>
#include <cmath>

namespace zelkor::console {

std::uint32_t random_state = kInitialRandomState;

float next_random() {
  random_state = (random_state * 16598013u + 12820163u) & 0xFFFFFFu;
  return static_cast<float>(random_state) / 16777216.0f;
}

void seed_random(double t) {
  std::uint32_t h = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(t) >> 32);
  h ^= h >> 16;
  random_state = (random_state & 0xFFu) | ((h & 0xFFFFu) << 8);
}

std::int16_t random_pick_of(float r, int n) {
  const float product = r * static_cast<float>(n);
  return static_cast<std::int16_t>(std::floor(product) + 1.0f);
}

}  // namespace zelkor::console
