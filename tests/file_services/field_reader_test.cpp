/*
 * Checks how the file services split a text file into fields, one table case at a time. Each
 * FieldCase holds the bytes of DATA.TXT, a string of reads ('T' text, 'N' number) and the results
 * they must give. The parameterised test opens the file as number 2, runs the reads in order,
 * turns each into a string with any error number appended after '#', and compares the whole list.
 * The end-of-data state and a final error check follow. The table covers line ends, quoting, byte
 * 26, numeric forms and range limits.
 */
#include <string>
#include <vector>

#include "console/files/files.h"
#include "support/headless_console.h"

namespace zelkor::testing {
namespace {

using console::FileMode;

// A file's content, the reads made from it ('T' a text field, 'N' a number field), what each
// read gives ("#n" appended when it raises error n) and whether the data has ended after.
struct FieldCase {
  const char* name;
  std::string content;
  std::string reads;
  std::vector<std::string> results;
  // Compared with end_of_file after the last read; every case here expects true.
  bool at_end;
};

// For the digit-limit case: 255 zeros then "1" make 256 digits and read as 1, while 256 zeros then
// "1" make 257 digits and read 0 with error 6.
std::string zeros(std::size_t count) {
  return std::string(count, '0');
}

// Built once and kept. In "too few fields shift the next line" the first line has three fields, so
// the fourth read meets "C", reads 0, and every later read lands one field on: "D", 3, 4, then
// error 62 past the end.
const std::vector<FieldCase>& field_cases() {
  static const std::vector<FieldCase> cases = {
      {"record line",
       "\"EXAOCXBO##########\",\"G\",17,1\r\n",
       "TTNN",
       {"EXAOCXBO##########", "G", "17", "1"},
       true},
      {"blanks around commas",
       "\"AB\" , \"C\" ,  17 , 1 \r\n",
       "TTNN",
       {"AB", "C", "17", "1"},
       true},
      {"LF only",
       "\"A\",\"B\",1,2\n\"C\",\"D\",3,4\n",
       "TTNNTTNN",
       {"A", "B", "1", "2", "C", "D", "3", "4"},
       true},
      {"LF CR is one line end",
       "\"A\",\"B\",1,2\n\r\"C\",\"D\",3,4",
       "TTNNTTNN",
       {"A", "B", "1", "2", "C", "D", "3", "4"},
       true},
      {"lone CR",
       "\"A\",\"B\",1,2\r\"C\",\"D\",3,4\r",
       "TTNNTTNN",
       {"A", "B", "1", "2", "C", "D", "3", "4"},
       true},
      {"no final line end", "\"A\",\"B\",1,2", "TTNN", {"A", "B", "1", "2"}, true},
      {"unquoted texts are trimmed at the end only",
       "  abc \t,x y  \r\n",
       "TT",
       {"abc", "x y"},
       true},
      {"quoted text keeps commas and line ends", "\"a,\r\nb\",1", "TN", {"a,\r\nb", "1"}, true},
      {"bytes after a closing quote are passed over", "\"ab\"cd,\"e\"", "TT", {"ab", "e"}, true},
      {"unclosed quote ends with the data", "\"abc", "T", {"abc"}, true},
      {"empty fields", ",,\r\n", "TTN", {"", "", "0"}, true},
      {"byte 26 ends the data",
       "\"A\",\"B\",1,2\r\n\x1a\"C\",\"D\",3,4\r\n",
       "TTNNT",
       {"A", "B", "1", "2", "#62"},
       true},
      {"byte 26 first reads as empty", "\x1a\"A\",\"B\",1,2\r\n", "", {}, true},
      {"byte 26 inside a quoted text",
       "\"ab\x1a"
       "cd\",1",
       "TN",
       {"ab", "0#62"},
       true},
      {"empty trailing line",
       "\"A\",\"B\",1,2\r\n\r\n",
       "TTNNTT",
       {"A", "B", "1", "2", "", "#62"},
       true},
      {"fractions round half away from zero",
       "2.5,-2.5,0.49,1.5E1,25D-1,.5,-0.5,5.",
       "NNNNNNNN",
       {"3", "-3", "0", "15", "3", "1", "-1", "5"},
       true},
      {"exponents", "1e3,1E+2,7E,12e-1,+5,-0", "NNNNNN", {"1000", "100", "7", "1", "5", "0"}, true},
      {"&H, &O and &B forms",
       "&HFF,&h1f,&O17,&B101,&HFFFFFFFFFFFFFFFF,&H,&Q7",
       "NNNNNNN",
       {"255", "31", "15", "5", "-1", "0", "0"},
       true},
      {"signed 64-bit range",
       "9223372036854775807,9223372036854775808,-9223372036854775808,-9223372036854775809,"
       "9223372036854775807.5,&H10000000000000000,7",
       "NNNNNNN",
       {"9223372036854775807", "0#6", "-9223372036854775808", "0#6", "0#6", "0#6", "7"},
       true},
      {"at most 256 digits",
       zeros(255) + "1," + zeros(256) + "1,3",
       "NNN",
       {"1", "0#6", "3"},
       true},
      {"huge exponents",
       "1E999999999999,0E999999999999,1E-999999999999",
       "NNN",
       {"0#6", "0", "0"},
       true},
      {"bytes right after a number are passed over",
       "12abc,\"5\"x,5",
       "NNN",
       {"12", "0", "5"},
       true},
      {"after blanks another byte begins the next field",
       "12 abc,5",
       "NTN",
       {"12", "abc", "5"},
       true},
      {"tabs are not passed over before a number", "\t5,6", "NN", {"0", "6"}, true},
      {"past the end", "", "TN", {"#62", "0#62"}, true},
      {"too few fields shift the next line",
       "\"A\",\"B\",1\r\n\"C\",\"D\",3,4\r\n",
       "TTNNTNNT",
       {"A", "B", "1", "0", "D", "3", "4", "#62"},
       true},
  };
  return cases;
}

// Lets gtest name a failing case by its name rather than print its bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class FieldReader : public HeadlessConsoleTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldReader, GivesTheFieldsAndErrorsOfItsContent) {
  const FieldCase& c = GetParam();
  write_file("DATA.TXT", c.content);
  // Number 2 is the one every read and the end test below use.
  console::open_file("DATA.TXT", FileMode::Input, 2);
  ASSERT_EQ(take_error(), 0);
  std::vector<std::string> results;
  for (char read : c.reads) {
    std::string result;
    if (read == 'T') {
      // Preset so a result shows whether a read replaced the text: at the end of the data it is
      // emptied, giving "#62" in "past the end".
      result = "old";
      console::input_text_field(2, result);
    } else {
      // Preset to 7 so a failing read that sets 0 shows as "0#62" or "0#6".
      std::int64_t value = 7;
      console::input_int64_field(2, value);
      result = std::to_string(value);
    }
    // Taken after every read so an error shows on the read that raised it.
    if (const int error = take_error(); error != 0) {
      result += '#';
      result += std::to_string(error);
    }
    results.push_back(result);
  }
  EXPECT_EQ(results, c.results);
  // The end test itself must raise no error.
  EXPECT_EQ(console::end_of_file(2), c.at_end);
  EXPECT_EQ(take_error(), 0);
}

INSTANTIATE_TEST_SUITE_P(Contents, FieldReader, ::testing::ValuesIn(field_cases()),
                         [](const ::testing::TestParamInfo<FieldCase>& param_info) {
                           std::string name;
                           for (const char* p = param_info.param.name; *p != '\0'; ++p) {
                             // Test names may hold only letters, digits and underscores, so "LF
                             // only" becomes "LF_only"; the cast keeps isalnum's argument in the
                             // unsigned char range it needs.
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace zelkor::testing
