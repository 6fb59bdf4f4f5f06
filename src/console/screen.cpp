/*
 * Keeps the one shared TextPage behind a mutex and a version counter. Every edit goes through
 * PageLock, whose destructor bumps the version before unlocking and then tells the backend;
 * readers compare versions to skip copying an unchanged page. Each print service wraps its
 * TextPage calls in edit_page, so a call is one locked edit.
 */
#include "console/screen.h"

#include <atomic>
#include <mutex>

#include "console/backend.h"
#include "console/number_text.h"

namespace zelkor::console {

namespace {
std::mutex page_mutex;
TextPage shared_page;
std::atomic<std::uint64_t> page_version{0};
}  // namespace

namespace detail {
PageLock::PageLock() {
  page_mutex.lock();
}
PageLock::~PageLock() {
  // Bumped while the lock is still held, so a snapshot taken under the lock records the version
  // that matches its copy.
  page_version.fetch_add(1, std::memory_order_release);
  page_mutex.unlock();
  // Runs after the unlock, so it does not hold the page lock.
  backend().page_changed();
}
TextPage& PageLock::page() {
  return shared_page;
}
}  // namespace detail

bool snapshot_page_if_changed(std::uint64_t known_version, PageSnapshot& out) {
  // The check needs no lock, so an unchanged page costs one atomic load.
  if (page_version.load(std::memory_order_acquire) == known_version) return false;
  std::lock_guard lock(page_mutex);
  out.page = shared_page;
  out.version = page_version.load(std::memory_order_relaxed);
  return true;
}

PageSnapshot snapshot_page() {
  PageSnapshot now;
  // A known version of all ones lies far from the counter's values counting up from 0, so the copy
  // is taken.
  snapshot_page_if_changed(~std::uint64_t{0}, now);
  return now;
}

void set_screen_mode(int mode) {
  if (mode == 11) {
    edit_page([](TextPage& p) { p.set_mode(30, PageColour::White); });
  } else {
    edit_page([](TextPage& p) { p.set_mode(25, PageColour::Grey); });
  }
}

void clear_screen() {
  edit_page([](TextPage& p) { p.clear(); });
}

void print_text(std::string_view text, bool line_end) {
  edit_page([&](TextPage& p) { p.print_text(text, line_end); });
}

void PrintItem::print(TextPage& page) const {
  switch (kind_) {
    case Kind::Column:
      page.tab_to_column(static_cast<int>(value_));
      return;
    case Kind::Number: {
      // The fit test counts the trailing blank too, so a number needs one more free cell than its
      // text.
      std::string text = int64_to_text(value_) + " ";
      page.fit_print_item(text.size());
      page.print_text(text, false);
      return;
    }
    case Kind::Text:
      page.fit_print_item(text_.size());
      page.print_text(text_, false);
      return;
  }
}

void print_line(std::initializer_list<PrintItem> items) {
  edit_page([&](TextPage& p) {
    for (const PrintItem& item : items) item.print(p);
    p.print_text("", true);
  });
}

void blank_line() {
  print_text("", true);
}

void print_prompt(std::string_view prompt) {
  edit_page([&](TextPage& p) {
    p.print_text(prompt, false);
    p.print_text("? ", false);
  });
}

}  // namespace zelkor::console
