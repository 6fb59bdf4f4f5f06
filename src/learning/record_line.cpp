// The record line's matcher, and the one-record reading that tries it before the field reads.

#include "learning/record_line.h"

#include "console/files/files.h"

namespace zelkor::learning::detail {

namespace {

// True when one of the eight bytes of the word is a double quote.
bool word_has_quote(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  const std::uint64_t x = word ^ (kOnes * '"');
  return ((x - kOnes) & ~x & kHighs) != 0;
}

// The digits from p up to `stop`; the position after `stop`, or nullptr when the bytes are
// not 1 to 18 digits followed by `stop`.
const char* take_digits(const char* p, const char* end, char stop, std::int64_t& value) {
  const char* first = p;
  std::int64_t v = 0;
  while (p < end && static_cast<unsigned char>(*p - '0') <= 9) {
    // Longer numbers are refused below; they are not worked out.
    if (p - first < static_cast<std::ptrdiff_t>(kMaxNumberDigits)) v = v * 10 + (*p - '0');
    ++p;
  }
  const auto digits = static_cast<std::size_t>(p - first);
  if (digits == 0 || digits > kMaxNumberDigits || p >= end || *p != stop) return nullptr;
  value = v;
  return p + 1;
}

}  // namespace

MatchedLine match_record_line_slowly(std::string_view bytes) {
  // The shortest line: one-digit numbers.
  if (bytes.size() < kShortestLine) return {};
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  if (p[0] != '"' || p[19] != '"' || p[20] != ',' || p[21] != '"' || p[22] == '"' || p[23] != '"' ||
      p[24] != ',') {
    return {};
  }
  // Game bytes 1..18 in three overlapping words: a quote there would end the game early.
  if (word_has_quote(load_word(p + 1)) || word_has_quote(load_word(p + 9)) ||
      word_has_quote(load_word(p + 11))) {
    return {};
  }
  std::int64_t score = 0;
  std::int64_t count = 0;
  const char* q = take_digits(p + kScoreOffset, end, ',', score);
  if (q == nullptr) return {};
  q = take_digits(q, end, '\r', count);
  if (q == nullptr || q >= end || *q != '\n') return {};
  return {static_cast<std::size_t>(q + 1 - p), {p + 1, p[22], score, count}};
}

}  // namespace zelkor::learning::detail

namespace zelkor::learning {

namespace {

// Takes one whole record line in the writers' form into the four variables and returns true,
// or takes nothing and returns false.
bool take_record_line(console::InputBuffer& in, std::string& game, std::string& square,
                      std::int64_t& score, std::int64_t& count) {
  const detail::MatchedLine matched = detail::match_record_line(in.window(detail::kLongestLine));
  if (matched.length == 0) return false;
  assign_record(matched.line, game, square, score, count);
  in.skip(matched.length);
  return true;
}

}  // namespace

void input_record(int number, std::string& game, std::string& square, std::int64_t& score,
                  std::int64_t& count) {
  console::InputBuffer* in = console::input_of(number);
  if (in != nullptr && take_record_line(*in, game, square, score, count)) return;
  if (!console::input_text_field(number, game)) return;
  if (!console::input_text_field(number, square)) return;
  if (!console::input_int64_field(number, score)) return;
  console::input_int64_field(number, count);
}

}  // namespace zelkor::learning
