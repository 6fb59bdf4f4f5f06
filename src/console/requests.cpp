/*
 * Holds the stop and pause requests as atomic flags that any thread may set and the program thread
 * reads; setting either also raises events_pending so the next checkpoint looks. The next key
 * press consumes a pause, and forget_requests clears everything.
 */
#include "console/requests.h"

#include <atomic>

#include "console/backend.h"
#include "console/checkpoint.h"
#include "console/program_end.h"
#include "console/runtime_error.h"

namespace zelkor::console {

namespace {
std::atomic<bool> stop_flag{false};
std::atomic<void (*)()> stop_listener{nullptr};
std::atomic<bool> pause_flag{false};
}  // namespace

void detail::forget_requests() {
  stop_flag.store(false);
  pause_flag.store(false);
  forget_error();
  forget_program_thread();
  update_pending();
}

void request_stop() {
  // The exchange lets only the first stop request, across all threads, call the listener.
  const bool first = !stop_flag.exchange(true);
  detail::events_pending.store(true);
  if (const auto listener = stop_listener.load(); first && listener != nullptr) listener();
}

void set_stop_listener(void (*listener)()) {
  stop_listener.store(listener);
}

bool stop_requested() {
  return stop_flag.load();
}

void request_pause() {
  pause_flag.store(true);
  detail::events_pending.store(true);
}

bool pause_requested() {
  return pause_flag.load();
}

bool press_key(Key key) {
  if (pause_flag.exchange(false)) return true;
  return key_buffer().push(key);
}

}  // namespace zelkor::console
