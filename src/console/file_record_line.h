#pragma once

// The fast path for record lines in the exact form the learning store writes them:
//   "<18 bytes>","<1 byte>",<digits>,<digits>CR LF
// with no double quote among the quoted bytes and 1 to 18 digits in each number. Such a
// line gives exactly what the four field reads would give; at the first line in any other
// form the field reader takes over.
//
// read_record_lines hands such records to its caller in place, one after another, without
// copying them out of the read buffer, so that a reading of a large learning file costs
// little more than the system's copy of its bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/file_input.h"

namespace zelkor::console {

// One record line in the writers' form, seen in the read buffer: valid until the next read.
struct RecordLine {
  const char* game;  // 18 bytes
  char square;
  std::int64_t score;
  std::int64_t count;
};

namespace detail {

inline constexpr std::size_t kGameLength = 18;
inline constexpr std::size_t kMaxNumberDigits = 18;  // 18 digits cannot overflow 64 bits
// '"' game '"' ',' '"' square '"' ',' come before the score.
inline constexpr std::size_t kScoreOffset = 1 + kGameLength + 1 + 1 + 3 + 1;
// The most bytes a line of that form takes: two numbers of 18 digits, a comma and CR LF.
inline constexpr std::size_t kLongestLine = kScoreOffset + 2 * kMaxNumberDigits + 1 + 2;

// The input of file `number` when it is open for reading, else nullptr.
InputBuffer* input_of(int number);

struct MatchedLine {
  std::size_t length;  // 0 when the bytes do not start with a whole line in the writers' form
  RecordLine line;
};
// The record line at the start of `bytes`, of any length the form allows. The common lines
// go through the quick test of match_record_line below.
MatchedLine match_record_line_slowly(std::string_view bytes);

inline std::uint64_t load_word(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

#if defined(__SSE2__)

// Bytes 16..31 of the two lines the writers write, with a score of one digit (30 bytes) or of
// two (31 bytes): the game's last three bytes, '"' ',' '"' square '"' ',' and the numbers
// with CR LF. '?' stands for a byte that varies, '0' for a digit: a byte that matches the
// template there is a digit as well. Bit i of a mask stands for byte 16 + i: the bytes that
// must be as shown, or digits, and the game bytes and square that hold no quote.
inline constexpr char kWrittenTails[2][16] = {
    {'?', '?', '?', '"', ',', '"', '?', '"', ',', '0', ',', '0', '\r', '\n', '?', '?'},
    {'?', '?', '?', '"', ',', '"', '?', '"', ',', '0', '0', ',', '0', '\r', '\n', '?'}};
inline constexpr unsigned kFixedOrDigitBytes[2] = {0b0011'1111'1011'1000, 0b0111'1111'1011'1000};
inline constexpr unsigned kDigitBytes[2] = {0b0000'1010'0000'0000, 0b0001'0110'0000'0000};
inline constexpr unsigned kQuoteFreeTailBytes = 0b0000'0000'0100'0111;

// The same as match_record_line_slowly, quicker for the lines the writers write (scores of
// one or two digits, count of one digit): a line is tested as two blocks of 16 bytes, with
// one branch on the outcome, since the score's length changes from line to line.
inline MatchedLine match_record_line(std::string_view bytes) {
  if (bytes.size() < 32) return match_record_line_slowly(bytes);
  const char* p = bytes.data();
  // A comma after a one-digit score, or the second digit of a two-digit one.
  const std::size_t two = p[kScoreOffset + 1] != ',';
  const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  const __m128i quotes = _mm_set1_epi8('"');
  const __m128i from_zero = _mm_sub_epi8(tail, _mm_set1_epi8('0'));
  const auto bits = [](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); };
  const unsigned digits =
      bits(_mm_cmpeq_epi8(_mm_min_epu8(from_zero, _mm_set1_epi8(9)), from_zero)) & kDigitBytes[two];
  const unsigned fixed = bits(
      _mm_cmpeq_epi8(tail, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kWrittenTails[two]))));
  const bool written_form =
      (bits(_mm_cmpeq_epi8(head, quotes)) == 1) &
      ((bits(_mm_cmpeq_epi8(tail, quotes)) & kQuoteFreeTailBytes) == 0) &
      (((fixed | digits) & kFixedOrDigitBytes[two]) == kFixedOrDigitBytes[two]);
  if (!written_form) return match_record_line_slowly(bytes);
  const auto digit = [p](std::size_t i) { return static_cast<unsigned char>(p[i] - '0'); };
  return {kScoreOffset + 5 + two,
          {p + 1, p[22],
           digit(kScoreOffset) * (1 + 9 * static_cast<std::int64_t>(two)) +
               digit(kScoreOffset + 1) * static_cast<std::int64_t>(two),
           digit(kScoreOffset + 2 + two)}};
}

#else

inline MatchedLine match_record_line(std::string_view bytes) {
  return match_record_line_slowly(bytes);
}

#endif

}  // namespace detail

// Reads records from file `number` for as long as the next line is in the writers' form, and
// calls on_record(line) after each. Returns when the next line is in any other form or the
// data has ended; reads nothing from a file that is not open for reading.
template <class OnRecord>
void read_record_lines(int number, OnRecord&& on_record) {
  detail::InputBuffer* in = detail::input_of(number);
  if (in == nullptr) return;
  for (;;) {
    // The cursor is a local, kept in a register while the records of the window are used.
    const std::string_view window = in->window(detail::kLongestLine);
    const char* const start = window.data();
    const char* const end = start + window.size();
    const char* cursor = start;
    std::size_t length;
    do {
      const detail::MatchedLine matched = detail::match_record_line(
          std::string_view(cursor, static_cast<std::size_t>(end - cursor)));
      length = matched.length;
      if (length == 0) break;
      cursor += length;
      on_record(matched.line);
    } while (static_cast<std::size_t>(end - cursor) >= detail::kLongestLine);
    in->skip(static_cast<std::size_t>(cursor - start));
    if (length == 0 || cursor == start) return;
  }
}

namespace detail {

// Takes one whole record line in the writers' form into the four variables and returns true,
// or takes nothing and returns false.
bool take_record_line(InputBuffer& in, std::string& game, std::string& square, std::int64_t& score,
                      std::int64_t& count);

}  // namespace detail

}  // namespace zelkor::console
