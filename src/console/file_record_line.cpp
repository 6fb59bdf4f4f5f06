#include "console/file_record_line.h"

#include <cstring>

namespace zelkor::console::detail {

namespace {

constexpr std::size_t kGameLength = 18;
constexpr std::size_t kMaxNumberDigits = 18;  // 18 digits cannot overflow 64 bits
// '"' game '"' ',' '"' square '"' ',' come before the score.
constexpr std::size_t kScoreOffset = 1 + kGameLength + 1 + 1 + 3 + 1;
// Then score ',' count CR LF.
constexpr std::size_t kShortestLine = kScoreOffset + 1 + 1 + 1 + 2;
constexpr std::size_t kLongestLine = kScoreOffset + 2 * kMaxNumberDigits + 1 + 2;

std::uint64_t load_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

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
    v = v * 10 + (*p - '0');
    ++p;
  }
  const auto digits = static_cast<std::size_t>(p - first);
  if (digits == 0 || digits > kMaxNumberDigits || p >= end || *p != stop) return nullptr;
  value = v;
  return p + 1;
}

}  // namespace

bool take_record_line(InputBuffer& in, std::string& game, std::string& square, std::int64_t& score,
                      std::int64_t& count) {
  const std::string_view w = in.window(kLongestLine);
  if (w.size() < kShortestLine) return false;
  const char* p = w.data();
  const char* const end = p + w.size();
  if (p[0] != '"' || p[19] != '"' || p[20] != ',' || p[21] != '"' || p[22] == '"' || p[23] != '"' ||
      p[24] != ',') {
    return false;
  }
  // Bytes 1..18 (three overlapping words): a quote there would end the game text early.
  if (word_has_quote(load_word(p + 1)) || word_has_quote(load_word(p + 9)) ||
      word_has_quote(load_word(p + 11))) {
    return false;
  }
  std::int64_t score_value = 0;
  std::int64_t count_value = 0;
  const char* q = take_digits(p + kScoreOffset, end, ',', score_value);
  if (q == nullptr) return false;
  q = take_digits(q, end, '\r', count_value);
  if (q == nullptr || q >= end || *q != '\n') return false;
  game.assign(p + 1, kGameLength);
  square.assign(p + 22, 1);
  score = score_value;
  count = count_value;
  in.skip(static_cast<std::size_t>(q + 1 - p));
  return true;
}

}  // namespace zelkor::console::detail
