#pragma once

// How long the self-play driver's series spent inside the learning store: the eight store
// procedures are wrapped at link time (see CMakeLists.txt), so the game itself carries no
// timing hooks.

#include <cstdint>

namespace zelkor::selfplay {

struct StoreTiming {
  double reading_seconds = 0;  // tally and count readings
  double writing_seconds = 0;  // the win record writers
  std::int64_t readings = 0;
  std::int64_t writings = 0;
};

const StoreTiming& store_timing();

}  // namespace zelkor::selfplay
