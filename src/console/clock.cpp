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

class SystemClock final : public Clock {
 public:
  SystemClock() : start_(std::chrono::steady_clock::now()) {
    // The time of day with its fraction, so the start-up need not wait for the second to
    // change to know where within the second it is.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto fraction = now - std::chrono::system_clock::from_time_t(seconds);
    start_seconds_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
                     std::chrono::duration<double>(fraction).count();
  }
  double start_seconds_of_day() override { return start_seconds_; }
  std::int64_t milliseconds_since_start() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - start_)
        .count();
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

float read_timer() {
  Clock& clock = backend().clock();
  double t = clock.start_seconds_of_day() +
             static_cast<double>(clock.milliseconds_since_start()) / 1000.0;
  t = std::fmod(t, 86400.0);
  // rint rounds ties to even in the default rounding mode.
  const double ticks = std::rint(t * 18.2);
  return static_cast<float>(ticks / 18.2);
}

void delay_seconds(double s) {
  Clock& clock = backend().clock();
  const auto total = static_cast<std::int64_t>(std::llround(std::clamp(s, 0.0, 2147483.647) * 1000.0));
  const std::int64_t start = clock.milliseconds_since_start();
  for (;;) {
    const std::int64_t left = total - (clock.milliseconds_since_start() - start);
    if (left <= 0) return;
    clock.sleep_milliseconds(static_cast<int>(std::min<std::int64_t>(left, 9)));
    check_events();
  }
}

}  // namespace zelkor::console
