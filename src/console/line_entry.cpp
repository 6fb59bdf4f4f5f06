/*
 * Decides key by key what a line entry may hold and what value it gives. offer builds a candidate
 * and keeps it only when valid_entry accepts it whole, so the typed text stays valid after every
 * key. Number entries are checked by the same parser that number_value uses.
 */
#include "console/line_entry.h"

#include <cctype>
#include <limits>

namespace zelkor::console {

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kTab = 9;
constexpr std::uint8_t kEnter = 13;

bool adds_nothing(Key key) {
  if (key.extended) return true;
  const int c = key.code;
  // Bell, line feed, vertical tab, form feed and codes 28 to 31 are refused outright rather than
  // typed.
  return c == 7 || (c >= 10 && c <= 12) || (c >= 28 && c <= 31);
}

bool valid_text(const std::string& typed) {
  if (!typed.empty() && typed[0] == '"') {
    // A quoted text: anything up to the closing quote, nothing after it.
    const auto close = typed.find('"', 1);
    // An unclosed quote is still a valid unfinished entry; once closed, the quote must be the last
    // character, so "ab"c is refused.
    return close == std::string::npos || close == typed.size() - 1;
  }
  return typed.find(',') == std::string::npos;
}

// Digits of a whole number in `base`; returns false on a bad digit or when the value passes
// `limit`. No 0 may stand before further digits.
bool parse_digits(const std::string& digits, int base, unsigned long long limit,
                  unsigned long long& value) {
  value = 0;
  // A leading 0 is allowed only alone, so "0" passes but "07" and "&H0F" are refused.
  if (digits.size() > 1 && digits[0] == '0') return false;
  for (char ch : digits) {
    int d;
    if (ch >= '0' && ch <= '9') {
      d = ch - '0';
    } else if (ch >= 'A' && ch <= 'F') {
      d = ch - 'A' + 10;
    } else if (ch >= 'a' && ch <= 'f') {
      d = ch - 'a' + 10;
    } else {
      return false;
    }
    if (d >= base) return false;
    // Checked before multiplying: for the Int16 limit 32767, value 3276 with digit 8 exceeds
    // (32767-8)/10 = 3275, so 32768 is refused.
    if (value >
        (limit - static_cast<unsigned long long>(d)) / static_cast<unsigned long long>(base))
      return false;
    value = value * static_cast<unsigned long long>(base) + static_cast<unsigned long long>(d);
  }
  return true;
}

struct NumberForm {
  bool ok = false;
  std::int64_t value = 0;
};

NumberForm parse_number(EntryKind kind, const std::string& typed) {
  const int bits = kind == EntryKind::Int16 ? 16 : 64;
  const unsigned long long max_pattern =
      bits == 64 ? std::numeric_limits<unsigned long long>::max() : 0xFFFFull;
  const long long max_value = bits == 64 ? std::numeric_limits<std::int64_t>::max() : 32767;
  // An empty entry and a lone "&" are valid unfinished numbers worth 0.
  if (typed.empty()) return {true, 0};
  if (typed[0] == '&') {
    // "&H", "&O", "&B" and their digits, read as a bit pattern of the variable's width.
    if (typed.size() == 1) return {true, 0};
    const char prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[1])));
    const int base = prefix == 'H' ? 16 : prefix == 'O' ? 8 : prefix == 'B' ? 2 : 0;
    if (base == 0) return {};
    unsigned long long pattern = 0;
    if (!parse_digits(typed.substr(2), base, max_pattern, pattern)) return {};
    // "&HFFFF" in an Int16 entry gives -1, because the 16-bit pattern is read as signed.
    if (bits == 16) return {true, static_cast<std::int16_t>(static_cast<std::uint16_t>(pattern))};
    return {true, static_cast<std::int64_t>(pattern)};
  }
  const bool negative = typed[0] == '-';
  const std::string digits = negative ? typed.substr(1) : typed;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') return {};
  }
  unsigned long long magnitude = 0;
  // One more is allowed for a negative entry, so Int16 accepts -32768 but not 32768.
  const unsigned long long limit =
      static_cast<unsigned long long>(max_value) + (negative ? 1ull : 0ull);
  if (!parse_digits(digits, 10, limit, magnitude)) return {};
  if (negative) {
    // Negating in unsigned and converting back yields the minimum value without signed overflow;
    // "-0" and a lone "-" give 0.
    return {true, magnitude == 0 ? 0 : static_cast<std::int64_t>(0 - magnitude)};
  }
  return {true, static_cast<std::int64_t>(magnitude)};
}

}  // namespace

bool valid_entry(EntryKind kind, const std::string& typed) {
  if (typed.size() > LineEntry::kMaxLength) return false;
  if (kind == EntryKind::Text) return valid_text(typed);
  return parse_number(kind, typed).ok;
}

LineEntry::Outcome LineEntry::offer(Key key) {
  if (!key.extended && key.code == kEnter) return Outcome::Finished;
  if (!key.extended && key.code == kBackspace) {
    if (typed_.empty()) return Outcome::Refused;
    typed_.pop_back();
    return Outcome::Erased;
  }
  if (adds_nothing(key)) return Outcome::Refused;
  std::string candidate = typed_;
  if (key.code == kTab) {
    // At least one blank, up to the next multiple of 8; all of them or none.
    candidate.append(8 - typed_.size() % 8, ' ');
  } else {
    candidate += static_cast<char>(key.code);
  }
  // A refused candidate leaves typed_ unchanged, including a Tab whose blanks would pass
  // kMaxLength.
  if (!valid_entry(kind_, candidate)) return Outcome::Refused;
  typed_ = std::move(candidate);
  return Outcome::Added;
}

std::string LineEntry::text_value() const {
  if (!typed_.empty() && typed_[0] == '"') {
    const auto close = typed_.find('"', 1);
    return typed_.substr(1, close == std::string::npos ? std::string::npos : close - 1);
  }
  return typed_;
}

std::int64_t LineEntry::number_value() const {
  return parse_number(kind_, typed_).value;
}

}  // namespace zelkor::console
