#pragma once

// The statement checkpoint that the game passes between its statements: where a stop, a
// pause or a runtime error's box takes effect.

#include <atomic>
#include <source_location>

namespace zelkor::console {

namespace detail {
// Set whenever a stop, a pause or an error is pending; one relaxed load tests it.
extern std::atomic<bool> events_pending;
void handle_events(unsigned statement_line);
// Clears events_pending first and sets it again when anything is left, so that a request
// another thread makes meanwhile is never lost.
void update_pending();
}  // namespace detail

// True when the next checkpoint has a stop, a pause or an error to handle.
inline bool events_waiting() {
  return detail::events_pending.load(std::memory_order_relaxed);
}

// The statement checkpoint: cheap unless something is pending. The line of the call names
// the statement just finished in an error box.
//
// The rule: the program passes a checkpoint after every statement of the game, and only
// there, so a stop, a pause or an error box never falls inside one (a record line is never
// cut). A statement is an assignment, one test, one printed line or prompt, one keyboard
// entry, one call of a service, one learning record written or read. A test checkpoints
// after it whatever its outcome, unless it leaves the block or the loop; a call of a game
// step whose own statements checkpoint needs none of its own. Every pass of the counted wait
// and every sleep of a delay checkpoints as well. A helper that runs one statement and its
// checkpoint takes the caller's std::source_location, so the box still names the statement.
inline void checkpoint(std::source_location where = std::source_location::current()) {
  if (detail::events_pending.load(std::memory_order_relaxed)) [[unlikely]] {
    detail::handle_events(where.line());
  }
}

}  // namespace zelkor::console
