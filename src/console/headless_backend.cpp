/*
 * Backs the test backend with scripts: typed bytes become queued keys, a key wait presses them,
 * error boxes are recorded, and a runtime box takes the next scripted answer.
 */
#include "console/headless_backend.h"

#include "console/lifetime.h"

namespace zelkor::console {

void HeadlessBackend::type(std::string_view keys) {
  for (char c : keys) script.push_back(Key{static_cast<std::uint8_t>(c), false});
}

void HeadlessBackend::wait_for_key() {
  if (script.empty()) throw HeadlessRunEnded{HeadlessRunEnded::Why::ScriptEnded};
  while (!script.empty() && press_key(script.front())) script.pop_front();
}

bool HeadlessBackend::runtime_error_box(std::string_view caption, std::string_view text) {
  boxes_shown.push_back({std::string(caption), std::string(text)});
  const std::size_t answer = runtime_boxes_answered_++;
  return answer < box_answers.size() && box_answers[answer];
}

void HeadlessBackend::critical_error_box(std::string_view caption, std::string_view text) {
  boxes_shown.push_back({std::string(caption), std::string(text)});
}

void HeadlessBackend::park_program_thread() {
  throw HeadlessRunEnded{HeadlessRunEnded::Why::Parked};
}

}  // namespace zelkor::console
