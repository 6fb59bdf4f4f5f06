#include "store_timing.h"

#include <chrono>

namespace zelkor::selfplay {

namespace {

StoreTiming timing;

// Adds the time of one store call, also when a stop ends the call by unwinding.
class TimedCall {
 public:
  TimedCall(double& seconds, std::int64_t& calls) : seconds_(seconds) { ++calls; }
  ~TimedCall() {
    seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  TimedCall(const TimedCall&) = delete;
  TimedCall& operator=(const TimedCall&) = delete;

 private:
  double& seconds_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

const StoreTiming& store_timing() {
  return timing;
}

}  // namespace zelkor::selfplay

// The linker sends every call of a store procedure to its __wrap_ function here, and the
// __real_ name to the procedure itself.
#define ZELKOR_TIMED(mangled, kind)                              \
  extern "C" void __real_##mangled();                            \
  extern "C" void __wrap_##mangled() {                           \
    const TimedCall call(timing.kind##_seconds, timing.kind##s); \
    __real_##mangled();                                          \
  }

namespace zelkor::selfplay {
ZELKOR_TIMED(_ZN6zelkor12tally_x_fileEv, reading)
ZELKOR_TIMED(_ZN6zelkor12tally_o_fileEv, reading)
ZELKOR_TIMED(_ZN6zelkor12count_x_fileEv, reading)
ZELKOR_TIMED(_ZN6zelkor12count_o_fileEv, reading)
ZELKOR_TIMED(_ZN6zelkor20save_x_win_to_x_fileEv, writing)
ZELKOR_TIMED(_ZN6zelkor20save_x_win_to_o_fileEv, writing)
ZELKOR_TIMED(_ZN6zelkor20save_o_win_to_x_fileEv, writing)
ZELKOR_TIMED(_ZN6zelkor20save_o_win_to_o_fileEv, writing)
}  // namespace zelkor::selfplay
