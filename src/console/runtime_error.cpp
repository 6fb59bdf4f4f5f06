/*
 * Keeps one pending runtime error number, 0 meaning none; the first raise wins and later ones are
 * dropped until report_error shows the box and clears it. A No answer becomes a stop request and
 * parks the program thread.
 */
#include "console/runtime_error.h"

#include <string>

#include "console/backend.h"
#include "console/checkpoint.h"
#include "console/program_end.h"
#include "console/requests.h"

namespace zelkor::console {

namespace {
// Raised, shown and cleared by the program thread only.
int error_number = 0;
}  // namespace

void detail::report_error(unsigned statement_line) {
  const int number = error_number;
  const std::string caption = "Unhandled Error #" + std::to_string(number);
  const std::string text = "Line: " + std::to_string(statement_line) + " (in main module)\n" +
                           std::string(error_message(number)) + "\nContinue?";
  const bool yes = backend().runtime_error_box(caption, text);
  // Cleared before update_pending runs, so that call finds no error pending.
  error_number = 0;
  update_pending();
  if (!yes) {
    request_stop();
    park();
  }
}

void detail::forget_error() {
  error_number = 0;
}

void raise_error(ErrorNumber number) {
  if (error_number != 0) return;
  error_number = static_cast<int>(number);
  detail::events_pending.store(true);
}

bool error_pending() {
  return error_number != 0;
}
int pending_error() {
  return error_number;
}

}  // namespace zelkor::console
