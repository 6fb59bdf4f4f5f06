// Fuzz target: any key sequence into keyboard line entry, the entries taking turns as a text,
// a signed 64-bit and a signed 16-bit entry (the first byte picks the kind of the first).
// A byte 0xE0 makes the next byte an extended key. Each entry is followed key by key by a
// model of the entry rules written apart from the console layer: every key must be taken or
// refused as the model says, and the value must be the model's. The echo must leave the page
// sound.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "console/headless_backend.h"
#include "console/keyboard.h"
#include "console/lifetime.h"
#include "console/screen.h"

namespace {

using zelkor::console::Key;

enum class Kind { Text, Int64, Int16 };

constexpr std::size_t kMaxLength = 255;

[[noreturn]] void fail(const char* what, const std::string& typed) {
  std::fprintf(stderr, "line entry: %s (typed %zu bytes: \"%s\")\n", what, typed.size(),
               typed.c_str());
  std::abort();
}

int digit_of(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// magnitude * base + digit, false past `largest`.
bool add_digit(std::uint64_t& magnitude, unsigned base, int digit, std::uint64_t largest) {
  return !__builtin_mul_overflow(magnitude, base, &magnitude) &&
         !__builtin_add_overflow(magnitude, static_cast<unsigned>(digit), &magnitude) &&
         magnitude <= largest;
}

// The value of a whole number entry, when the typed text is one (possibly unfinished).
bool number_model(Kind kind, const std::string& s, std::int64_t& value) {
  value = 0;
  if (s.empty()) return true;
  std::uint64_t magnitude = 0;
  if (s[0] == '&') {
    if (s.size() == 1) return true;
    const char prefix = s[1];
    const int base = (prefix == 'H' || prefix == 'h')   ? 16
                     : (prefix == 'O' || prefix == 'o') ? 8
                     : (prefix == 'B' || prefix == 'b') ? 2
                                                        : 0;
    if (base == 0) return false;
    const std::string digits = s.substr(2);
    if (digits.size() > 1 && digits[0] == '0') return false;
    const std::uint64_t widest = kind == Kind::Int16 ? 0xFFFFu : ~std::uint64_t{0};
    for (char c : digits) {
      if (digit_of(c) >= base) return false;
      if (!add_digit(magnitude, static_cast<unsigned>(base), digit_of(c), widest)) return false;
    }
    value = kind == Kind::Int16 ? static_cast<std::int16_t>(static_cast<std::uint16_t>(magnitude))
                                : static_cast<std::int64_t>(magnitude);
    return true;
  }
  const bool negative = s[0] == '-';
  const std::string digits = negative ? s.substr(1) : s;
  if (digits.size() > 1 && digits[0] == '0') return false;
  const std::uint64_t largest =
      (kind == Kind::Int16 ? 32767u : static_cast<std::uint64_t>(INT64_MAX)) + (negative ? 1 : 0);
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    if (!add_digit(magnitude, 10, c - '0', largest)) return false;
  }
  value =
      negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

bool valid_model(Kind kind, const std::string& s) {
  if (s.size() > kMaxLength) return false;
  if (kind == Kind::Text) {
    if (!s.empty() && s[0] == '"') {
      const auto close = s.find('"', 1);
      return close == std::string::npos || close == s.size() - 1;
    }
    return s.find(',') == std::string::npos;
  }
  std::int64_t ignored;
  return number_model(kind, s, ignored);
}

std::string text_model(const std::string& s) {
  if (s.empty() || s[0] != '"') return s;
  const auto close = s.find('"', 1);
  return s.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// The typed text after one key, as the model takes it; false at Enter.
bool model_key(Kind kind, Key key, std::string& typed) {
  if (key.extended) return true;
  const int c = key.code;
  if (c == 13) return false;
  if (c == 8) {
    if (!typed.empty()) typed.pop_back();
    return true;
  }
  if (c == 7 || (c >= 10 && c <= 12) || (c >= 28 && c <= 31)) return true;
  std::string candidate = typed;
  if (c == 9) {
    do {
      candidate.push_back(' ');
    } while (candidate.size() % 8 != 0);
  } else {
    candidate.push_back(static_cast<char>(c));
  }
  if (valid_model(kind, candidate)) typed = candidate;
  return true;
}

void check_page() {
  const zelkor::console::PageSnapshot snapshot = zelkor::console::snapshot_page();
  const auto& page = snapshot.page;
  if (page.rows() != 30) fail("the page lost its 30 rows", "");
  if (page.cursor_column() != 1) fail("Enter did not end the line", "");
  if (page.cursor_row() < page.window_top() || page.cursor_row() > page.window_bottom()) {
    fail("the cursor left the text window", "");
  }
  if (page.block_cursor_visible()) fail("the block cursor stayed after Enter", "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static zelkor::console::HeadlessBackend backend;
  zelkor::console::set_backend(backend);
  zelkor::console::reset_console();
  zelkor::console::set_screen_mode(11);
  backend.script.clear();
  backend.boxes_shown.clear();

  std::deque<Key> keys;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == 0xE0 && i + 1 < size) {
      keys.push_back(Key{data[++i], true});
    } else {
      keys.push_back(Key{data[i], false});
    }
  }

  auto kind = static_cast<Kind>(data[0] % 3);
  while (!keys.empty()) {
    // The model's entry: the keys up to and including the next Enter (added when missing).
    std::string typed;
    for (;;) {
      const Key key = keys.empty() ? Key{13, false} : keys.front();
      if (!keys.empty()) keys.pop_front();
      backend.type_key(key);
      if (!model_key(kind, key, typed)) break;
    }
    if (kind == Kind::Text) {
      std::string value = "unset";
      zelkor::console::input_values(value);
      if (value != text_model(typed)) fail("text value differs", typed);
    } else if (kind == Kind::Int64) {
      std::int64_t value = -1;
      zelkor::console::input_values(value);
      std::int64_t expected = 0;
      number_model(kind, typed, expected);
      if (value != expected) fail("64-bit value differs", typed);
    } else {
      std::int16_t value = -1;
      zelkor::console::input_values(value);
      std::int64_t expected = 0;
      number_model(kind, typed, expected);
      if (value != expected) fail("16-bit value differs", typed);
    }
    if (!backend.script.empty()) fail("the entry left keys unread", typed);
    if (!backend.boxes_shown.empty() || zelkor::console::error_pending()) {
      fail("the entry raised an error", typed);
    }
    check_page();
    kind = static_cast<Kind>((static_cast<int>(kind) + 1) % 3);
  }
  return 0;
}
