#include "console/window/window_backend.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "console/key_buffer.h"
#include "console/lifetime.h"
#include "console/window/key_translation.h"

namespace zelkor::console::window {

void WindowBackend::hide_window() {
  visible_wish_.store(false);
}

void WindowBackend::show_window() {
  visible_wish_.store(true);
  std::lock_guard lock(mutex_);
  creation_allowed_ = true;
  window_may_open_.notify_all();
}

void WindowBackend::centre_window() {
  std::unique_lock lock(mutex_);
  program_wakeup_.wait(lock, [this] { return window_created_ || stop_requested(); });
  if (window_created_) centre_requests_.fetch_add(1);
}

void WindowBackend::wait_for_key() {
  std::unique_lock lock(mutex_);
  const std::uint64_t seen = wakeups_;
  // While a pause holds the program, keys already waiting do not end the wait: only a new
  // key press (which ends the pause) does.
  program_wakeup_.wait_for(lock, key_wait_slice_, [&] {
    return wakeups_ != seen || stop_requested() || (!pause_requested() && !key_buffer().empty());
  });
}

bool WindowBackend::show_box(ErrorBox::Kind kind, std::string_view caption, std::string_view text) {
  std::unique_lock lock(mutex_);
  box_.emplace(kind, caption, text);
  box_answer_.reset();
  // A box must be seen even if the game has not let the window open yet.
  creation_allowed_ = true;
  window_may_open_.notify_all();
  box_version_.fetch_add(1);
  program_wakeup_.wait(lock, [this] { return box_answer_.has_value() || stop_requested(); });
  // A stop while the box is up answers it as No: the program then ends as on a close.
  const bool answer = box_answer_.value_or(false) && !stop_requested();
  box_.reset();
  box_answer_.reset();
  box_version_.fetch_add(1);
  return answer;
}

bool WindowBackend::runtime_error_box(std::string_view caption, std::string_view text) {
  return show_box(ErrorBox::Kind::YesNo, caption, text);
}

void WindowBackend::critical_error_box(std::string_view caption, std::string_view text) {
  // Only the window thread could answer a box: when it is the one out of memory, the box
  // can only be told on stderr before the process ends.
  if (std::this_thread::get_id() == window_thread_.load()) {
    std::fprintf(stderr, "zelkor: %.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return;
  }
  show_box(ErrorBox::Kind::Ok, caption, text);
}

void WindowBackend::park_program_thread() {
  parked_();
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

Clock& WindowBackend::clock() {
  return system_clock();
}

void WindowBackend::stop() {
  request_stop();
  wake_program();
}

void WindowBackend::wake_program() {
  std::lock_guard lock(mutex_);
  ++wakeups_;
  program_wakeup_.notify_all();
}

void WindowBackend::wait_until_window_may_open() {
  window_thread_.store(std::this_thread::get_id());
  std::unique_lock lock(mutex_);
  window_may_open_.wait(lock, [this] { return creation_allowed_; });
}

void WindowBackend::window_created() {
  std::lock_guard lock(mutex_);
  window_created_ = true;
  program_wakeup_.notify_all();
}

void WindowBackend::window_opened() {
  window_created();
  window_open_.store(true);
}

void WindowBackend::answer_box(bool answer) {
  box_answer_ = answer;
  box_version_.fetch_add(1);
  program_wakeup_.notify_all();
}

void WindowBackend::character_typed(unsigned char character) {
  std::lock_guard lock(mutex_);
  if (box_ && !box_answer_) {
    const bool focus_before = box_->yes_focused();
    if (const auto answer = box_->press(character)) {
      answer_box(*answer);
    } else if (box_->yes_focused() != focus_before) {
      box_version_.fetch_add(1);
    }
    return;
  }
  press_key(key_from_character(character));
  ++wakeups_;
  program_wakeup_.notify_all();
}

void WindowBackend::special_key(int glut_key, int glut_modifiers) {
  // Before the box: Alt+F4 ends the program while a box is up too, as a close does.
  if (command_from_special(glut_key, glut_modifiers) == KeyCommand::stop) {
    stop();
    return;
  }
  std::lock_guard lock(mutex_);
  if (box_ && !box_answer_) {
    if (moves_box_focus(glut_key)) {
      box_->move_focus();
      box_version_.fetch_add(1);
    }
    return;
  }
  if (const auto key = key_from_special(glut_key)) {
    press_key(*key);
    ++wakeups_;
    program_wakeup_.notify_all();
  }
}

void WindowBackend::pause_key() {
  std::lock_guard lock(mutex_);
  if (box_ && !box_answer_) return;
  request_pause();
}

void WindowBackend::clicked(int rows, int row, int column) {
  std::lock_guard lock(mutex_);
  if (!box_ || box_answer_) return;
  if (const auto answer = box_->click(rows, row, column)) answer_box(*answer);
}

void WindowBackend::draw_box(Frame& frame) {
  std::lock_guard lock(mutex_);
  if (box_ && !box_answer_) box_->draw(frame);
}

}  // namespace zelkor::console::window
