#pragma once

// What differs between the real window and the headless page of the tests: the window
// requests, waiting for keys, the error boxes, the clock and how the process ends. The rest
// of the console layer (page, line entry, random numbers, lifetime rules) is shared.

#include <cstdint>
#include <string_view>

#include "console/clock.h"

namespace zelkor::console {

class Backend {
 public:
  virtual ~Backend() = default;

  // Window requests from the program thread.
  virtual void hide_window() = 0;
  virtual void show_window() = 0;
  // Waits until the window exists, then centres it on the desktop.
  virtual void centre_window() = 0;

  // The page changed (called with the page lock released).
  virtual void page_changed() {}

  // Called by the program thread when it needs a key and the key buffer is empty, or while a
  // pause holds it: returns after a key may have arrived (through press_key) or an event
  // became pending, or after at most 100 ms.
  virtual void wait_for_key() = 0;

  // Yes/No box; true for Yes. The program thread waits until it is answered; a stop request
  // answers it No.
  virtual bool runtime_error_box(std::string_view caption, std::string_view text) = 0;
  // OK box; returns when it is answered. Exhausted memory may call it from any thread.
  virtual void critical_error_box(std::string_view caption, std::string_view text) = 0;

  // The program thread stops for good here; the process ends with status 0 once every file
  // is closed. Used for a stop request and after the key of the end message.
  [[noreturn]] virtual void park_program_thread() = 0;

  virtual Clock& clock() = 0;

  // How many passes a counted wait of `passes` really makes: all of them in the program; the
  // headless backend records the request and may cut it short so tests need not count to
  // a billion.
  virtual std::uint64_t counted_wait_passes(std::uint64_t passes) { return passes; }
};

void set_backend(Backend& backend);
// The installed backend; there is none by default, and asking before set_backend aborts with
// a message on stderr.
Backend& backend();

}  // namespace zelkor::console
