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

#include "console/files/field_text.h"
#include "console/files/file_input.h"

namespace zelkor::learning {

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
static_assert(kLongestLine <= console::InputBuffer::kLongestWindow);
// The shortest: one digit in each number.
inline constexpr std::size_t kShortestLine = kScoreOffset + 1 + 1 + 1 + 2;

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

// The bytes the test of a common line reads: two blocks of 16.
inline constexpr std::size_t kCommonLineTestBytes = 32;

#if defined(__SSE2__)

// Bytes 16..31 of the two lines the writers write, with a score of one digit (30 bytes) or of
// two (31 bytes): the game's last three bytes, '"' ',' '"' square '"' ',' and the numbers
// with CR LF, then the next line. A byte XOR its template byte must be at most its limit: 0
// where the byte is fixed, 9 where a digit stands (template '0'), 255 where any byte will do.
// One unsigned minimum then tests all sixteen bytes at once.
alignas(16) inline constexpr unsigned char kWrittenTails[2][16] = {
    {0, 0, 0, '"', ',', '"', 0, '"', ',', '0', ',', '0', '\r', '\n', 0, 0},
    {0, 0, 0, '"', ',', '"', 0, '"', ',', '0', '0', ',', '0', '\r', '\n', 0}};
alignas(16) inline constexpr unsigned char kWrittenTailLimits[2][16] = {
    {255, 255, 255, 0, 0, 0, 255, 0, 0, 9, 0, 9, 0, 0, 255, 255},
    {255, 255, 255, 0, 0, 0, 255, 0, 0, 9, 9, 0, 9, 0, 0, 255}};
// Bit i stands for byte 16 + i: the game's last three bytes and the square, which hold no quote.
inline constexpr unsigned kQuoteFreeTailBytes = 0b0000'0000'0100'0111;

// Whether the line at p is one of the two lines the writers write most (scores of one or two
// digits, count of one digit): the one with a two-digit score when `two` is 1, else the other;
// kCommonLineTestBytes from p must be readable. The line is tested as two blocks of 16 bytes with
// no branch: the score's length changes from line to line, and a branch on it would be mispredicted
// about every other line.
inline bool is_common_line(const char* p, std::size_t two) {
  const auto load = [](const void* at) { return _mm_loadu_si128(static_cast<const __m128i*>(at)); };
  const auto bits = [](__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); };
  const __m128i head = load(p);
  const __m128i tail = load(p + 16);
  const __m128i quotes = _mm_set1_epi8('"');
  const __m128i apart = _mm_xor_si128(tail, load(kWrittenTails[two]));
  const unsigned within =
      bits(_mm_cmpeq_epi8(_mm_min_epu8(apart, load(kWrittenTailLimits[two])), apart));
  const unsigned faults = (within ^ 0xFFFF) | (bits(_mm_cmpeq_epi8(head, quotes)) ^ 1) |
                          (bits(_mm_cmpeq_epi8(tail, quotes)) & kQuoteFreeTailBytes);
  return faults == 0;
}

#else

inline bool is_common_line(const char*, std::size_t) {
  return false;
}

#endif

// Whether the line at p has a two-digit score, as its length in the common forms says: a
// comma after a one-digit score, or the second digit of a two-digit one.
inline std::size_t has_two_digit_score(const char* p) {
  return p[kScoreOffset + 1] != ',';
}

// The length of the line at p when it is a common line, else 0.
inline std::size_t common_line_length(const char* p) {
  const std::size_t two = has_two_digit_score(p);
  return is_common_line(p, two) ? kShortestLine + two : 0;
}

// The fields of a line of that length.
inline RecordLine common_line(const char* p, std::size_t length) {
  const std::size_t two = length - kShortestLine;
  const auto digit = [p](std::size_t i) {
    return static_cast<std::int64_t>(static_cast<unsigned char>(p[i] - '0'));
  };
  const auto wide = static_cast<std::int64_t>(two);
  // With one digit, the byte after it is the comma and counts for nothing.
  return {p + 1, p[22], digit(kScoreOffset) * (1 + 9 * wide) + digit(kScoreOffset + 1) * wide,
          digit(kScoreOffset + 2 + two)};
}

// The same as match_record_line_slowly, quicker for the common lines.
inline MatchedLine match_record_line(std::string_view bytes) {
  if (bytes.size() < kCommonLineTestBytes) return match_record_line_slowly(bytes);
  const std::size_t length = common_line_length(bytes.data());
  if (length == 0) return match_record_line_slowly(bytes);
  return {length, common_line(bytes.data(), length)};
}

}  // namespace detail

// The last record line of a run, copied out of the read buffer.
struct LastRecordLine {
  bool any = false;  // false when the run took no line; the rest is then unset
  char game[detail::kGameLength];
  char square;
  std::int64_t score;
  std::int64_t count;
};

// Sets the four record variables to a record line's fields (a RecordLine or a LastRecordLine).
template <class Line>
void assign_record(const Line& line, std::string& game, std::string& square, std::int64_t& score,
                   std::int64_t& count) {
  console::set_read_text(game, {line.game, detail::kGameLength});
  console::set_read_text(square, {&line.square, 1});
  score = line.score;
  count = line.count;
}

// Reads records from file `number` for as long as the next line is in the writers' form, and
// calls on_record(line) after each. Returns when the next line is in any other form or the
// data has ended, with the last line taken; reads nothing from a file that is not open for
// reading.
template <class OnRecord>
LastRecordLine read_record_lines(int number, OnRecord&& on_record) {
  LastRecordLine last;
  console::InputBuffer* in = console::input_of(number);
  if (in == nullptr) return last;
  for (;;) {
    const std::string_view window = in->window(detail::kLongestLine);
    const char* const start = window.data();
    const char* const end = start + window.size();
    // Locals, kept in registers while the records of the window are used.
    const char* cursor = start;
    const char* previous = nullptr;
    std::size_t length;
    do {
      // Two common lines at a time while they come. Where the second line's score ends is one
      // of two bytes that are known from the first line's start, so the next start waits for
      // one load every two lines, not every line.
      while (static_cast<std::size_t>(end - cursor) >= 2 * detail::kLongestLine) {
        const std::size_t first_two = detail::has_two_digit_score(cursor);
        const char* const from = cursor + detail::kShortestLine;
        const std::size_t second_two =
            ((detail::has_two_digit_score(from) | detail::has_two_digit_score(from + 1) << 1) >>
             first_two) &
            1;
        if (!detail::is_common_line(cursor, first_two)) break;
        previous = cursor;
        on_record(detail::common_line(cursor, detail::kShortestLine + first_two));
        cursor = from + first_two;
        if (!detail::is_common_line(cursor, second_two)) break;
        previous = cursor;
        on_record(detail::common_line(cursor, detail::kShortestLine + second_two));
        cursor += detail::kShortestLine + second_two;
      }
      // One line of any form, or the end of the window.
      const detail::MatchedLine matched = detail::match_record_line(
          std::string_view(cursor, static_cast<std::size_t>(end - cursor)));
      length = matched.length;
      if (length == 0) break;
      previous = cursor;
      cursor += length;
      on_record(matched.line);
    } while (static_cast<std::size_t>(end - cursor) >= detail::kLongestLine);
    // The next window may overwrite the bytes of this one.
    if (previous != nullptr) {
      const detail::MatchedLine matched = detail::match_record_line(
          std::string_view(previous, static_cast<std::size_t>(end - previous)));
      last.any = true;
      std::memcpy(last.game, matched.line.game, detail::kGameLength);
      last.square = matched.line.square;
      last.score = matched.line.score;
      last.count = matched.line.count;
    }
    in->skip(static_cast<std::size_t>(cursor - start));
    // A line in another form, or the end of the data.
    if (length == 0 || cursor == start) return last;
  }
}

// One record from file `number`, as the record-by-record loop reads it: a line in the writers'
// form taken whole, else the four field reads (game and square as texts, score and count as
// numbers), which stop at the first that fails, so the later variables keep their values.
void input_record(int number, std::string& game, std::string& square, std::int64_t& score,
                  std::int64_t& count);

}  // namespace zelkor::learning
