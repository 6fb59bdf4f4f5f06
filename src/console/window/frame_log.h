#pragma once

// Whether the window logs key events and new frames to stderr with their CLOCK_MONOTONIC
// times, for measuring key-to-frame latency from outside. The program is built with it off;
// only the benchmarks' zelkor_frame_log build links the definition that turns it on, so the
// game itself reads no switch of any kind.

namespace zelkor::console {

bool frame_log_enabled();

}  // namespace zelkor::console
