#pragma once

// The pace of play: a counted busy wait of play_speed passes, each with the statement
// checkpoint, so a stop or a pause is honoured within one pass.

namespace zelkor {

void wait_play_delay();

}  // namespace zelkor
