#include "console/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

#include "console/backend.h"
#include "console/lifetime.h"

namespace zelkor::console {

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

class SystemClock final : public Clock {
 public:
  SystemClock() {
    using namespace std::chrono;
    const auto wall = system_clock::now();
    const auto steady = steady_clock::now();
    const std::time_t whole = system_clock::to_time_t(floor<seconds>(wall));
    std::tm local{};
    localtime_r(&whole, &local);
    const auto into_second = wall - floor<seconds>(wall);
    // The next change of the second is the start: its time of day is whole, and its moment
    // on the steady clock is known without waiting for it.
    start_seconds_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + 1.0;
    start_ = steady + duration_cast<steady_clock::duration>(seconds(1) - into_second);
  }
  double start_seconds_of_day() override { return start_seconds_; }
  std::int64_t milliseconds_since_start() override {
    using namespace std::chrono;
    return floor<milliseconds>(steady_clock::now() - start_).count();
  }
  void sleep_milliseconds(int ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

 private:
  std::chrono::steady_clock::time_point start_;
  double start_seconds_ = 0;
};

}  // namespace

Clock& system_clock() {
  static SystemClock clock;
  return clock;
}

float timer_value(std::int64_t milliseconds) {
  std::int64_t of_day = milliseconds % kMillisecondsPerDay;
  if (of_day < 0) of_day += kMillisecondsPerDay;
  // 18.2 ticks a second is 91 ticks in 5000 ms: count in whole numbers so a tie is a tie.
  const std::int64_t scaled = of_day * 91;
  std::int64_t ticks = scaled / 5000;
  const std::int64_t rest = scaled % 5000;
  if (rest > 2500 || (rest == 2500 && ticks % 2 != 0)) ++ticks;
  // ticks / 18.2 = 5 ticks / 91. The double quotient rounds to the same single as the exact
  // one for every tick of a day (the tests go through all of them).
  return static_cast<float>(static_cast<double>(5 * ticks) / 91.0);
}

float read_timer() {
  Clock& clock = backend().clock();
  const std::int64_t start = std::llround(clock.start_seconds_of_day() * 1000.0);
  return timer_value(start + clock.milliseconds_since_start());
}

void delay_seconds(double s) {
  Clock& clock = backend().clock();
  const auto total = std::llround(std::clamp(s, 0.0, 2147483.647) * 1000.0);
  const std::int64_t start = clock.milliseconds_since_start();
  for (;;) {
    const std::int64_t left = total - (clock.milliseconds_since_start() - start);
    if (left <= 0) return;
    clock.sleep_milliseconds(static_cast<int>(std::min<std::int64_t>(left, 9)));
    checkpoint();
  }
}

}  // namespace zelkor::console
