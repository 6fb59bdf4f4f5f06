/*
 * Tests LineEntry, which takes keys one at a time through offer and answers Added, Refused or
 * Finished. typed() gives the echoed text, and text_value or number_value gives the parsed result.
 * feed pushes a string through offer and records which keys were refused. The parameter tables
 * spell out the rules by example: quoting, separators, control codes and tabs for text, and sign,
 * leading zero, range and &H/&O/&B prefixes for 16- and 64-bit numbers.
 */
#include "console/line_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace zelkor::console {
namespace {

// Feeds every byte of `keys` as one key; `refused` marks each key the entry took ('.') or
// refused ('x').
struct Fed {
  std::string typed;
  std::string refused;
};

// Each byte becomes a non-extended key, and only Refused marks 'x'. A Finished outcome would also
// show as '.'.
Fed feed(LineEntry& entry, const std::string& keys) {
  Fed fed;
  for (char c : keys) {
    // The cast through uint8_t keeps bytes above 127 from turning into negative codes.
    const auto outcome = entry.offer(Key{static_cast<std::uint8_t>(c), false});
    fed.refused += outcome == LineEntry::Outcome::Refused ? 'x' : '.';
  }
  fed.typed = entry.typed();
  return fed;
}

// The keys as a short printable name: control codes as \xNN, long runs cut.
std::string describe(const std::string& keys) {
  std::string shown;
  // Only the first 24 bytes are shown. Reading them as unsigned char keeps high bytes out of the
  // control-code test; for example, backspace (8) becomes \x08, from 8 / 16 = 0 and 8 % 16 = 8.
  for (unsigned char c : keys.substr(0, 24)) {
    if (c < 32 || c == '"') {
      const char hex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += hex[c / 16];
      shown += hex[c % 16];
    } else {
      shown += static_cast<char>(c);
    }
  }
  // A 257-key case shows its first 24 keys followed by "... (257 keys)".
  if (keys.size() > 24) shown += "... (" + std::to_string(keys.size()) + " keys)";
  return "[" + shown + "]";
}

struct TextCase {
  std::string keys;
  std::string typed;
  std::string value;
  std::string refused;
};

// googletest uses this overload to print the parameter when a case fails, so the test names the
// keys, not the whole struct.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << describe(c.keys);
}

class TextEntry : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextEntry, TypedValueAndRefusedKeys) {
  const TextCase& c = GetParam();
  LineEntry entry(EntryKind::Text);
  const Fed fed = feed(entry, c.keys);
  EXPECT_EQ(fed.typed, c.typed);
  EXPECT_EQ(entry.text_value(), c.value);
  EXPECT_EQ(fed.refused, c.refused);
}

// Rules read from these cases: a comma is refused unless a quote opened the entry, and then the
// value drops the quotes. Nothing is taken after the closing quote. Backspace on an empty entry is
// refused. Codes 7, 10 to 12 and 28 to 31 are refused, but 27 and 1 are kept. Tab pads with blanks
// to the next multiple of 8 ("ab" becomes 8 characters). The entry holds at most 255 characters,
// so after 247 'a' the first tab adds one blank, and the second, which would need eight more, is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEntry,
    ::testing::Values(TextCase{"", "", "", ""}, TextCase{" Y ", " Y ", " Y ", "..."},
                      TextCase{"a,b", "ab", "ab", ".x."},
                      TextCase{"\"a,b\"", "\"a,b\"", "a,b", "....."},
                      TextCase{"\"ab\"c ,", "\"ab\"", "ab", "....xxx"},
                      TextCase{"\"", "\"", "", "."}, TextCase{"\"\"", "\"\"", "", ".."},
                      // A quote after the first character is an ordinary one, and opens nothing.
                      TextCase{"ab\"c,d", "ab\"cd", "ab\"cd", "....x."},
                      TextCase{"ab\bc", "ac", "ac", "...."}, TextCase{"\b", "", "", "x"},
                      // Erasing the closing quote opens the quoted text again.
                      TextCase{"\"ab\"\b,", "\"ab,", "ab,", "......"},
                      TextCase{"a\x07\x0a\x0b\x0c\x1c\x1d\x1e\x1f"
                               "b",
                               "ab", "ab", ".xxxxxxxx."},
                      TextCase{"a\x1b\x01", "a\x1b\x01", "a\x1b\x01", "..."},
                      TextCase{"ab\t", "ab      ", "ab      ", "..."},
                      TextCase{"\t", "        ", "        ", "."},
                      TextCase{"abcdefgh\t", "abcdefgh        ", "abcdefgh        ", "........."},
                      TextCase{"\"a\"\t", "\"a\"", "a", "...x"},
                      TextCase{std::string(255, 'a') + "b\b", std::string(254, 'a'),
                               std::string(254, 'a'), std::string(255, '.') + "x."},
                      TextCase{std::string(247, 'a') + "\t\t", std::string(247, 'a') + " ",
                               std::string(247, 'a') + " ", std::string(247, '.') + ".x"}));

struct NumberCase {
  EntryKind kind;
  std::string keys;
  std::string typed;
  std::int64_t value;
  std::string refused;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << (c.kind == EntryKind::Int16 ? "16-bit " : "64-bit ") << describe(c.keys);
}

class NumberEntry : public ::testing::TestWithParam<NumberCase> {};

// number_value is checked after the whole key string, so a refused key must leave the value of the
// accepted prefix.
TEST_P(NumberEntry, TypedValueAndRefusedKeys) {
  const NumberCase& c = GetParam();
  LineEntry entry(c.kind);
  const Fed fed = feed(entry, c.keys);
  EXPECT_EQ(fed.typed, c.typed);
  EXPECT_EQ(entry.number_value(), c.value);
  EXPECT_EQ(fed.refused, c.refused);
}

constexpr auto I16 = EntryKind::Int16;
constexpr auto I64 = EntryKind::Int64;
// kMin64 and kMax64 are the 64-bit ends, whose last digit decides acceptance.
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

// A minus is taken only first, and after a leading 0 no digit follows. Plus, blanks, tab and
// letters are refused. A digit is refused when the value would leave the range: 3276 followed by 8
// gives 32768, which exceeds 32767, but -32768 is accepted. Backspacing to empty lets a minus
// start again, as in "12\b\b-4".
INSTANTIATE_TEST_SUITE_P(
    Decimal, NumberEntry,
    ::testing::Values(
        NumberCase{I16, "", "", 0, ""}, NumberCase{I16, "-", "-", 0, "."},
        NumberCase{I16, "123", "123", 123, "..."}, NumberCase{I16, "05", "0", 0, ".x"},
        NumberCase{I16, "-05", "-0", 0, "..x"}, NumberCase{I16, "1-2", "12", 12, ".x."},
        NumberCase{I16, "+1", "1", 1, "x."}, NumberCase{I16, " 1 ", "1", 1, "x.x"},
        NumberCase{I16, "1a.5", "15", 15, ".xx."}, NumberCase{I16, "1\t", "1", 1, ".x"},
        NumberCase{I16, "32767", "32767", 32767, "....."},
        NumberCase{I16, "32768", "3276", 3276, "....x"},
        NumberCase{I16, "-32768", "-32768", -32768, "......"},
        NumberCase{I16, "-32769", "-3276", -3276, ".....x"},
        NumberCase{I16, "12\b\b-4", "-4", -4, "......"},
        NumberCase{I64, "9223372036854775807", "9223372036854775807", kMax64, std::string(19, '.')},
        NumberCase{I64, "92233720368547758070", "9223372036854775807", kMax64,
                   std::string(19, '.') + "x"},
        NumberCase{I64, "9223372036854775808", "922337203685477580", 922337203685477580,
                   std::string(18, '.') + "x"},
        NumberCase{I64, "-9223372036854775808", "-9223372036854775808", kMin64,
                   std::string(20, '.')}));

// "&" only first; H, O or B in either case; digits of that base as an unsigned pattern of the
// variable's width, stored two's complement; no 0 before further digits.
INSTANTIATE_TEST_SUITE_P(
    Prefixed, NumberEntry,
    ::testing::Values(
        NumberCase{I16, "&", "&", 0, "."}, NumberCase{I16, "&H", "&H", 0, ".."},
        NumberCase{I16, "&hff", "&hff", 255, "...."},
        NumberCase{I16, "&HFFFF", "&HFFFF", -1, "......"},
        NumberCase{I16, "&H8000", "&H8000", -32768, "......"},
        NumberCase{I16, "&H7FFF", "&H7FFF", 32767, "......"},
        NumberCase{I16, "&H10000", "&H1000", 4096, "......x"},
        NumberCase{I16, "&H0F", "&H0", 0, "...x"}, NumberCase{I16, "&HG1", "&H1", 1, "..x."},
        NumberCase{I16, "&o177777", "&o177777", -1, "........"},
        NumberCase{I16, "&O78", "&O7", 7, "...x"},
        NumberCase{I16, "&B" + std::string(17, '1'), "&B" + std::string(16, '1'), -1,
                   std::string(18, '.') + "x"},
        NumberCase{I16, "&b102", "&b10", 2, "....x"}, NumberCase{I16, "&X1", "&", 0, ".xx"},
        NumberCase{I16, "-&H1", "-1", -1, ".xx."}, NumberCase{I16, "&-1", "&", 0, ".xx"},
        NumberCase{I16, "1&", "1", 1, ".x"}, NumberCase{I64, "&HFFFF", "&HFFFF", 65535, "......"},
        NumberCase{I64, "&H" + std::string(17, 'F'), "&H" + std::string(16, 'F'), -1,
                   std::string(18, '.') + "x"},
        NumberCase{I64, "&H8000000000000000", "&H8000000000000000", kMin64, std::string(18, '.')}));

TEST(LineEntry, ExtendedKeysAndEnter) {
  LineEntry entry(EntryKind::Text);
  // An extended key adds nothing, whatever its code: not even an extended Enter ends the entry.
  for (std::uint8_t code :
       {std::uint8_t{'a'}, std::uint8_t{13}, std::uint8_t{8}, std::uint8_t{72}}) {
    EXPECT_EQ(entry.offer(Key{code, true}), LineEntry::Outcome::Refused) << int{code};
  }
  EXPECT_EQ(entry.offer(Key{'z', false}), LineEntry::Outcome::Added);
  // Only a plain Enter (13) finishes, and it adds nothing to typed.
  EXPECT_EQ(entry.offer(Key{13, false}), LineEntry::Outcome::Finished);
  EXPECT_EQ(entry.typed(), "z");
}

}  // namespace
}  // namespace zelkor::console
