#include "console/clock.h"

#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <vector>

#include "console/lifetime.h"
#include "support/headless_console.h"

namespace zelkor::console {
namespace {

struct TimerCase {
  std::int64_t milliseconds;
  std::uint32_t bits;  // of the single-precision reading
};

void PrintTo(const TimerCase& c, std::ostream* os) {
  *os << c.milliseconds << " ms";
}

class TimerRounding : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerRounding, NearestTickThenSingle) {
  EXPECT_EQ(std::bit_cast<std::uint32_t>(timer_value(GetParam().milliseconds)), GetParam().bits)
      << timer_value(GetParam().milliseconds);
}

// Worked out with exact fractions: ticks = round(ms * 91 / 5000), ties to even; the reading
// is 5 ticks / 91 rounded to single precision.
INSTANTIATE_TEST_SUITE_P(
    Values, TimerRounding,
    ::testing::Values(TimerCase{0, 0x00000000}, TimerCase{27, 0x00000000},  // 0.4914 ticks
                      TimerCase{28, 0x3D610E11},        // 0.5096 ticks: 1 tick, 0.054945
                      TimerCase{1000, 0x3F7D2FD3},      // 18.2 ticks: 18, 0.989011
                      TimerCase{2500, 0x4021C21C},      // 45.5 ticks: tie up to 46
                      TimerCase{7500, 0x40EF1EF2},      // 136.5 ticks: tie down to 136
                      TimerCase{3600000, 0x45610000},   // 65520 ticks: 3600 exactly
                      TimerCase{43200123, 0x4728C01C},  // 786242 ticks: 43200.109375
                      TimerCase{86399999, 0x47A8C000},  // rounds up to 86400
                      TimerCase{86400000, 0x00000000},  // modulo one day
                      TimerCase{86401000, 0x3F7D2FD3},  // the next day's first second
                      TimerCase{-1000, 0x47A8BF81}));   // before midnight: 86399.0078

// The double quotient rounded to single must be the single nearest the exact 5 t / 91, for
// every tick of the day.
TEST(Timer, EveryTickOfTheDayIsTheNearestSingle) {
  int wrong = 0;
  for (std::int64_t tick = 0; tick <= 1572480; ++tick) {
    const std::int64_t ms = (tick * 5000 + 45) / 91;  // a millisecond within that tick
    const float value = timer_value(ms);
    // |5t - 91 v| in long double is exact for these magnitudes.
    const auto distance = [&](float v) {
      return std::fabs(5.0L * static_cast<long double>(tick) - 91.0L * v);
    };
    const long double d = distance(value);
    if (distance(std::nextafter(value, 0.0f)) < d || distance(std::nextafter(value, 1e9f)) < d) {
      ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
}

using ClockTest = testing::HeadlessConsoleTest;

TEST_F(ClockTest, ReadTimerAddsTheMillisecondsToTheStart) {
  backend.manual_clock.start_seconds = 43200.0;
  backend.manual_clock.milliseconds = 123;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read_timer()), 0x4728C01Cu);
  backend.manual_clock.start_seconds = 86399.5;
  backend.manual_clock.milliseconds = 1500;
  EXPECT_EQ(std::bit_cast<std::uint32_t>(read_timer()), 0x3F7D2FD3u);
}

TEST_F(ClockTest, DelaySleepsAtMostNineMilliseconds) {
  delay_seconds(0.05);
  EXPECT_EQ(backend.manual_clock.sleeps, (std::vector<int>{9, 9, 9, 9, 9, 5}));
  delay_seconds(0);
  delay_seconds(-3);
  EXPECT_EQ(backend.manual_clock.slept_milliseconds, 50);
}

TEST_F(ClockTest, DelayPassesTheCheckpointAfterEachSleep) {
  request_stop();
  try {
    delay_seconds(10);
    FAIL() << "the delay ignored the stop";
  } catch (const HeadlessRunEnded& ended) {
    EXPECT_EQ(ended.why, HeadlessRunEnded::Why::Parked);
  }
  EXPECT_EQ(backend.manual_clock.sleeps, std::vector<int>{9});
}

// The system clock starts at the next whole second of local time, and its reading is the
// local time of day.
TEST(SystemClock, StartsAtAWholeSecondOfLocalTime) {
  Clock& clock = system_clock();
  const double start = clock.start_seconds_of_day();
  EXPECT_EQ(start, std::floor(start));
  EXPECT_GE(start, 1.0);
  EXPECT_LE(start, 86400.0);

  // The local time of day in whole seconds, read before and after the clock: the reading lies
  // between them but for a second of rounding either way, however long the machine took.
  const auto local_seconds = [] {
    const std::time_t whole =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&whole, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  };
  const auto past_midnight = [](double seconds) { return std::fmod(seconds + 86400.0, 86400.0); };
  const double before = local_seconds();
  const double reading = start + static_cast<double>(clock.milliseconds_since_start()) / 1000.0;
  const double after = local_seconds();
  const double from = before - 1.0;
  EXPECT_LE(past_midnight(reading - from), past_midnight(after + 2.0 - from))
      << reading << " against " << before << " .. " << after;
}

}  // namespace
}  // namespace zelkor::console
