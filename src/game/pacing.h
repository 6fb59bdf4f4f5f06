#pragma once

// The pace of play: a counted busy wait of play_speed passes, each with the statement
// checkpoint, so a stop or a pause is honoured within one pass.

#include <cstdint>

namespace zelkor {

// The passes of the pause that shows the credits, and of a play speed answered with Enter.
inline constexpr std::int64_t kCreditsPause = 1234567890;
inline constexpr std::int64_t kDefaultPlaySpeed = 123456789;

void wait_play_delay();

}  // namespace zelkor
