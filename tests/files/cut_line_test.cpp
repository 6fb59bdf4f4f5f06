// A record line that a kill cut at a page boundary, and the next append that ends it first.

#include <unistd.h>

#include <string>

#include "console/file_cut_line.h"
#include "files/file_services_fixture.h"

namespace zelkor::testing {
namespace {

using console::FileMode;
using console::detail::completion_of_cut_line;

constexpr std::string_view kWritten = "\"GOAX##############\",\"D\",17,1\r\n";

struct Cut {
  const char* name;
  std::string tail;
  const char* completion;
};

std::string cut_after(std::size_t bytes) {
  return std::string(kWritten.substr(0, bytes));
}

TEST(CutLine, EndsEveryStartOfAWrittenLineWithTheFewestBytes) {
  const Cut cuts[] = {
      {"opening quote", cut_after(1), "\",\"\",0,0\r\n"},
      {"inside the game", cut_after(7), "\",\"\",0,0\r\n"},
      {"whole game", cut_after(19), "\",\"\",0,0\r\n"},
      {"game's closing quote", cut_after(20), ",\"\",0,0\r\n"},
      {"comma after the game", cut_after(21), "\"\",0,0\r\n"},
      {"square's opening quote", cut_after(22), "\",0,0\r\n"},
      {"square", cut_after(23), "\",0,0\r\n"},
      {"square's closing quote", cut_after(24), ",0,0\r\n"},
      {"comma after the square", cut_after(25), "0,0\r\n"},
      {"first digit of the score", cut_after(26), ",0\r\n"},
      {"whole score", cut_after(27), ",0\r\n"},
      {"comma after the score", cut_after(28), "0\r\n"},
      {"count", cut_after(29), "\r\n"},
      {"carriage return", cut_after(30), "\n"},
  };
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    EXPECT_EQ(completion_of_cut_line(cut.tail), cut.completion);
  }
}

TEST(CutLine, LeavesEveryOtherTailAsItIs) {
  const Cut others[] = {
      {"nothing", "", ""},
      {"no opening quote", "GOAX", ""},
      {"a blank first", " \"GOAX", ""},
      {"a quote inside the game", "\"GO\"AX", ""},
      {"a game of 19 bytes", "\"GOAX###############", ""},
      {"an empty square", "\"GOAX##############\",\"\",", ""},
      {"a blank before the score", "\"GOAX##############\",\"D\", 17", ""},
      {"a score of 19 digits", "\"GOAX##############\",\"D\",1234567890123456789", ""},
      {"a byte after the count", "\"GOAX##############\",\"D\",17,1x", ""},
      {"a byte after the carriage return", "\"GOAX##############\",\"D\",17,1\rx", ""},
  };
  for (const Cut& other : others) {
    SCOPED_TRACE(other.name);
    EXPECT_EQ(completion_of_cut_line(other.tail), other.completion);
  }
}

// Whole written lines (scores of one and two digits) that take up `bytes` bytes.
std::string whole_lines(std::size_t bytes) {
  const std::string short_line = "\"EXAOCXBO##########\",\"G\",9,1\r\n";  // 30 bytes
  const std::string long_line = "\"EXAOCXBO##########\",\"G\",17,1\r\n";  // 31 bytes
  std::string lines;
  for (std::size_t i = 0; i < bytes % 30; ++i) lines += long_line;
  while (lines.size() < bytes) lines += short_line;
  return lines;
}

using CutLineAppend = FileServicesTest;

TEST_F(CutLineAppend, TheNextLineEndsALineCutAtAPageBoundaryFirst) {
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::string cut = cut_after(7);
  const std::string before = whole_lines(page - cut.size()) + cut;
  ASSERT_EQ(before.size(), page);
  write_file("DATA.TXT", before);
  console::open_file("DATA.TXT", FileMode::Append, 1);
  console::print_to_file(1, kWritten.substr(0, kWritten.size() - 2), true);
  console::print_to_file(1, kWritten.substr(0, kWritten.size() - 2), true);
  console::close_file(1);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(read_file("DATA.TXT"),
            before + "\",\"\",0,0\r\n" + std::string(kWritten) + std::string(kWritten));

  // Every record reads back in its own four fields, the cut one as a game that matches
  // nothing, no square and zeros.
  console::open_file("DATA.TXT", FileMode::Input, 2);
  std::string game;
  std::string square;
  std::int64_t score = -1;
  std::int64_t count = -1;
  std::size_t records = 0;
  while (!console::end_of_file(2)) {
    console::input_record(2, game, square, score, count);
    ASSERT_EQ(take_error(), 0);
    ++records;
    if (records == (page - cut.size()) / 30 + 1) {
      EXPECT_EQ(game, "GOAX##");
      EXPECT_EQ(square, "");
      EXPECT_EQ(score, 0);
      EXPECT_EQ(count, 0);
    }
  }
  EXPECT_EQ(records, (page - cut.size()) / 30 + 3);
  EXPECT_EQ(game, "GOAX##############");
  EXPECT_EQ(score, 17);
}

// Elsewhere the system cannot have cut a line, and an unended last line is the file's own:
// the next line runs on from it, as it always has.
TEST_F(CutLineAppend, ALineEndingElsewhereIsLeftAsItIs) {
  const std::string before = whole_lines(300) + cut_after(7);
  write_file("DATA.TXT", before);
  console::open_file("DATA.TXT", FileMode::Append, 1);
  console::print_to_file(1, "\"EXAOCXBO##########\",\"G\",17,1", true);
  console::close_file(1);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(read_file("DATA.TXT"), before + "\"EXAOCXBO##########\",\"G\",17,1\r\n");
}

}  // namespace
}  // namespace zelkor::testing
