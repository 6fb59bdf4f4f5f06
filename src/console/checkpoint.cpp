/*
 * Handles what the statement checkpoint finds pending: a stop parks the program thread, a pause
 * waits in the backend for a key, and an error is reported with the statement line.
 */
#include "console/checkpoint.h"

#include "console/backend.h"
#include "console/program_end.h"
#include "console/requests.h"
#include "console/runtime_error.h"

namespace zelkor::console {

std::atomic<bool> detail::events_pending{false};

void detail::update_pending() {
  events_pending.store(false);
  if (stop_requested() || pause_requested() || error_pending()) events_pending.store(true);
}

void detail::handle_events(unsigned statement_line) {
  if (stop_requested()) park();
  while (pause_requested()) {
    backend().wait_for_key();
    if (stop_requested()) park();
  }
  // Runs after the pause loop, so a pause that has ended no longer keeps the flag set.
  update_pending();
  if (error_pending()) report_error(statement_line);
}

}  // namespace zelkor::console
