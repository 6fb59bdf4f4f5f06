#pragma once

// The clock the game reads: the local time of day at a whole second near process start, the
// milliseconds counted from that second, and a sleep. The system clock reads the operating
// system; tests install a clock they set by hand (see headless_backend.h).

#include <cstdint>

namespace zelkor::console {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local time of day of the clock's start, in seconds since midnight.
  virtual double start_seconds_of_day() = 0;
  // Milliseconds since the start, rounded down; negative while the start is still to come.
  virtual std::int64_t milliseconds_since_start() = 0;
  virtual void sleep_milliseconds(int ms) = 0;
};

// The system clock. Its start is the first change of the wall-clock second after process
// start, worked out from the wall clock and a steady clock at once, so nobody waits for it.
Clock& system_clock();

// The timer reading for `milliseconds` after midnight (taken modulo one day): the nearest
// multiple of 1/18.2 s (ties to even), then the nearest single-precision value.
float timer_value(std::int64_t milliseconds);
// The timer of the backend's clock: its start plus the milliseconds since, as timer_value.
float read_timer();
// Waits s seconds (0 to 2147483.647) in sleeps of at most 9 ms with the statement checkpoint
// after each.
void delay_seconds(double s);

}  // namespace zelkor::console
