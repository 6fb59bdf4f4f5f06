#pragma once

// The clock the game reads: the local time of day at process start, the milliseconds since,
// and a sleep. The real clock reads the system; tests set their own.

#include <cstdint>

namespace zelkor::console {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time of day at process start, in seconds since midnight (with its fraction).
  virtual double start_seconds_of_day() = 0;
  virtual std::int64_t milliseconds_since_start() = 0;
  virtual void sleep_milliseconds(int ms) = 0;
};

// The system clock: local time of day and a steady clock since process start.
Clock& system_clock();

// Local time of day in seconds, rounded to the nearest multiple of 1/18.2 s (ties to even),
// then to single precision.
float read_timer();
// Waits s seconds in sleeps of at most 9 ms with the statement checkpoint between.
void delay_seconds(double s);

}  // namespace zelkor::console
