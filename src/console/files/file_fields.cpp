#include "console/files/file_fields.h"

#include <array>
#include <limits>
#include <string_view>

#include "console/files/field_text.h"
#include "console/lifetime.h"

namespace zelkor::console::detail {

namespace {

constexpr int kEnd = InputBuffer::kEnd;
// Longer numbers are refused whatever their value.
constexpr int kMaxDigits = 256;
// Exponents beyond this make every non-zero value overflow or round to 0 all the same.
constexpr std::int64_t kExponentCap = 1'000'000;

bool is_line_end(int c) {
  return c == '\r' || c == '\n';
}
bool is_separator(int c) {
  return c == ',' || is_line_end(c);
}

// Consumes the separator the reader stands on: a comma, or one line end of one or two bytes.
void consume_separator(InputBuffer& in) {
  const int first = in.peek();
  if (first == kEnd) return;
  in.advance();
  if (!is_line_end(first)) return;
  const int second = in.peek();
  if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r')) in.advance();
}

void pass_over_to_separator(InputBuffer& in) {
  for (int c = in.peek(); c != kEnd && !is_separator(c); c = in.peek()) in.advance();
  consume_separator(in);
}

// A decimal number as its significant digits and a power of ten; exact, so rounding of a
// fraction is exact as well.
struct DecimalScan {
  std::array<char, kMaxDigits> significant;  // only the first significant_count are set
  int significant_count = 0;
  std::int64_t digit_count = 0;  // leading zeros included: more than kMaxDigits overflows
  std::int64_t fraction_digits = 0;
  std::int64_t exponent = 0;
  bool negative = false;

  void add_digit(int c, bool in_fraction) {
    ++digit_count;
    if (in_fraction) ++fraction_digits;
    if (significant_count == 0 && c == '0') return;
    if (significant_count < kMaxDigits) significant[significant_count++] = static_cast<char>(c);
  }
};

bool is_digit(int c) {
  return c >= '0' && c <= '9';
}

void scan_decimal(InputBuffer& in, DecimalScan& scan) {
  int c = in.peek();
  if (c == '+' || c == '-') {
    scan.negative = c == '-';
    in.advance();
    c = in.peek();
  }
  for (; is_digit(c); c = in.peek()) {
    scan.add_digit(c, false);
    in.advance();
  }
  if (c == '.') {
    in.advance();
    for (c = in.peek(); is_digit(c); c = in.peek()) {
      scan.add_digit(c, true);
      in.advance();
    }
  }
  if (scan.digit_count == 0 || !(c == 'E' || c == 'e' || c == 'D' || c == 'd')) return;
  in.advance();
  c = in.peek();
  bool negative_exponent = false;
  if (c == '+' || c == '-') {
    negative_exponent = c == '-';
    in.advance();
    c = in.peek();
  }
  std::int64_t exponent = 0;
  for (; is_digit(c); c = in.peek()) {
    if (exponent < kExponentCap) exponent = exponent * 10 + (c - '0');
    in.advance();
  }
  scan.exponent = negative_exponent ? -exponent : exponent;
}

// The scanned value rounded to a whole number, halves away from zero; false when it does not
// fit a signed 64-bit integer.
bool decimal_value(const DecimalScan& scan, std::int64_t& value) {
  value = 0;
  if (scan.digit_count > kMaxDigits) return false;
  if (scan.significant_count == 0) return true;
  // Digits before the decimal point of the value significant * 10^(exponent - fraction).
  const std::int64_t whole_digits = scan.significant_count + scan.exponent - scan.fraction_digits;
  // 10^19 exceeds the range; 19 digits still fit an unsigned 64-bit magnitude.
  if (whole_digits > 19) return false;
  std::uint64_t magnitude = 0;
  for (std::int64_t i = 0; i < whole_digits; ++i) {
    magnitude = magnitude * 10 + (i < scan.significant_count ? scan.significant[i] - '0' : 0);
  }
  if (whole_digits >= 0 && whole_digits < scan.significant_count &&
      scan.significant[whole_digits] >= '5') {
    ++magnitude;
  }
  const std::uint64_t largest = std::uint64_t{std::numeric_limits<std::int64_t>::max()};
  if (magnitude > largest + (scan.negative ? 1 : 0)) return false;
  value = scan.negative ? static_cast<std::int64_t>(0 - magnitude)
                        : static_cast<std::int64_t>(magnitude);
  return true;
}

int radix_of(int prefix) {
  switch (prefix) {
    case 'H':
    case 'h':
      return 16;
    case 'O':
    case 'o':
      return 8;
    case 'B':
    case 'b':
      return 2;
    default:
      return 0;
  }
}

int digit_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 99;
}

// The digits after "&H", "&O" or "&B", read as a 64-bit pattern like the keyboard entry does;
// false when the pattern needs more than 64 bits or more than kMaxDigits digits.
bool scan_radix(InputBuffer& in, int radix, std::int64_t& value) {
  const int bits = radix == 16 ? 4 : radix == 8 ? 3 : 1;
  std::uint64_t pattern = 0;
  bool fits = true;
  std::int64_t digits = 0;
  for (int c = in.peek(); digit_value(c) < radix; c = in.peek()) {
    if ((pattern >> (64 - bits)) != 0) fits = false;
    pattern = (pattern << bits) | static_cast<std::uint64_t>(digit_value(c));
    ++digits;
    in.advance();
  }
  value = fits && digits <= kMaxDigits ? static_cast<std::int64_t>(pattern) : 0;
  return fits && digits <= kMaxDigits;
}

// A field's text is built apart, so that a failed read leaves the variable as it was; its room
// is kept from field to field, so that it is not asked for again, and given back at the end of
// the reading (only the program thread reads files).
std::string& field_text() {
  static std::string text;
  return text;
}

// Appends to the text being built for the variable. Where the text must grow and the variable
// has more room, it takes that much at once: a file that stays bad gives the same long field
// at every reading, which then grows without copying what it holds so far while the variable
// still holds the last one.
void append_to_field(std::string& text, std::string_view bytes, const std::string& variable) {
  if (text.size() + bytes.size() > text.capacity() && variable.capacity() > text.capacity())
      [[unlikely]] {
    text.reserve(variable.capacity());
  }
  text.append(bytes);
}

}  // namespace

bool read_text_field(InputBuffer& in, std::string& variable) {
  const std::uint64_t failures = in.read_failures();
  int c = in.peek();
  while (c == ' ' || c == '\t') {
    in.advance();
    c = in.peek();
  }
  if (c == kEnd) {
    if (in.read_failures() != failures) return false;
    set_read_text(variable, std::string_view());
    raise_error(ErrorNumber::input_past_end_of_file);
    return false;
  }
  std::string& text = field_text();
  text.clear();
  if (c == '"') {
    in.advance();
    bool closed = false;
    for (std::string_view bytes = in.available(); !bytes.empty(); bytes = in.available()) {
      const std::size_t quote = bytes.find('"');
      append_to_field(text, bytes.substr(0, quote), variable);
      if (quote != std::string_view::npos) {
        in.skip(quote + 1);
        closed = true;
        break;
      }
      in.skip(bytes.size());
    }
    if (closed) pass_over_to_separator(in);
  } else {
    for (std::string_view bytes = in.available(); !bytes.empty(); bytes = in.available()) {
      std::size_t length = 0;
      while (length < bytes.size() && !is_separator(static_cast<unsigned char>(bytes[length]))) {
        ++length;
      }
      append_to_field(text, bytes.substr(0, length), variable);
      in.skip(length);
      if (length < bytes.size()) break;
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    consume_separator(in);
  }
  const bool read = in.read_failures() == failures;
  if (read && text.size() > kKeptTextRoom) {
    // A long text moves in whole rather than being copied, and the room the variable had
    // comes out in its place.
    variable.swap(text);
  } else if (read) {
    set_read_text(variable, text);
  }
  return read;
}

void release_field_room() {
  if (field_text().capacity() > kKeptTextRoom) [[unlikely]] {
    release_text_room(field_text());
  }
  trim_released_room();
}

bool read_int64_field(InputBuffer& in, std::int64_t& value) {
  value = 0;
  const std::uint64_t failures = in.read_failures();
  int c = in.peek();
  while (c == ' ') {
    in.advance();
    c = in.peek();
  }
  if (c == kEnd) {
    if (in.read_failures() == failures) raise_error(ErrorNumber::input_past_end_of_file);
    return false;
  }
  bool fits = true;
  std::int64_t number = 0;
  const int radix = c == '&' ? radix_of(in.peek_second()) : 0;
  if (radix != 0) {
    in.advance();
    in.advance();
    fits = scan_radix(in, radix, number);
  } else if (c != '&') {
    DecimalScan scan;
    scan_decimal(in, scan);
    fits = decimal_value(scan, number);
  }
  // The separator after the number, also behind blanks; other bytes right after the number
  // are passed over, but after blanks they begin the next field.
  bool blanks = false;
  for (c = in.peek(); c == ' '; c = in.peek()) {
    blanks = true;
    in.advance();
  }
  if (is_separator(c)) {
    consume_separator(in);
  } else if (c != kEnd && !blanks) {
    pass_over_to_separator(in);
  }
  if (in.read_failures() != failures) return false;
  if (!fits) {
    raise_error(ErrorNumber::overflow);
    return false;
  }
  value = number;
  return true;
}

}  // namespace zelkor::console::detail
