// A last line without its line end: a line that a kill cut at a page boundary or one edited by
// hand, and the next append that ends it first.

#include "learning/cut_line.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "console/files/files.h"
#include "learning/record_line.h"
#include "support/headless_console.h"
#include "support/written_lines.h"

namespace zelkor::testing {
namespace {

using console::FileMode;
using learning::completion_of_cut_line;

// The 31 bytes of one record in the writers' form: a quoted 18-byte game (bytes 1 to 20), a comma,
// the quoted square (22 to 24), a comma, the score "17" (26 to 27), a comma, the count (29), then
// CR at 30 and LF at 31.
constexpr std::string_view kWritten = "\"GOAX##############\",\"D\",17,1\r\n";

// tail is the end of a file, and completion is the exact bytes expected back for it.
struct Cut {
  const char* name;
  std::string tail;
  const char* completion;
};

// Gives the first `bytes` bytes of kWritten, which is a cut at that offset.
std::string cut_after(std::size_t bytes) {
  return std::string(kWritten.substr(0, bytes));
}

// Any unfinished field is closed where it stands. A cut game is not padded, a missing square
// becomes "", and missing numbers become 0. A partly written score ("1" at 26 bytes) is kept with
// only ",0\r\n" added. After the count only CR LF is added, and after the CR only LF.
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

// A tail that is not a prefix of the writers' form gets no completion at all. This covers an empty
// tail, a leading blank, a quote inside the game, a 19-byte game, an empty quoted square, a blank
// before the score, a 19-digit score and a stray byte after the count or the CR.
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

// game, square, score and count are the values input_record must read back for the tail's line.
struct Tail {
  const char* name;
  std::string bytes;   // the end of the file
  const char* ending;  // what the next append writes before its own line
  const char* game;    // the record that the tail's line reads back as
  const char* square;
  std::int64_t score;
  std::int64_t count;
};

// Any tail without a line end gets one from the append, even a hand-edited line that
// completion_of_cut_line alone leaves as it is. After a lone CR, the writers' line gets "\n" but
// the hand-edited line gets nothing. Tails ending in LF or CR LF get nothing. A cut game reads
// back as the bytes cut so far ("GOAX##").
const Tail kTails[] = {
    {"whole writers' line without CR LF", "\"AXDOBXEO##########\",\"G\",5,1", "\r\n",
     "AXDOBXEO##########", "G", 5, 1},
    {"cut writers' line", cut_after(7), "\",\"\",0,0\r\n", "GOAX##", "", 0, 0},
    {"hand-edited line", " \"AXDOBXEO##########\" , \"G\" , 5 , 1", "\r\n", "AXDOBXEO##########",
     "G", 5, 1},
    {"hand-edited line longer than any record",
     "\"AXDOBXEO##########\"," + std::string(100, ' ') + "\"G\",5,1", "\r\n", "AXDOBXEO##########",
     "G", 5, 1},
    {"writers' line and a lone CR", "\"AXDOBXEO##########\",\"G\",5,1\r", "\n",
     "AXDOBXEO##########", "G", 5, 1},
    {"hand-edited line and a lone CR", "\"AXDOBXEO##########\", \"G\", 5, 1\r", "",
     "AXDOBXEO##########", "G", 5, 1},
    {"lone LF", "\"AXDOBXEO##########\",\"G\",5,1\n", "", "AXDOBXEO##########", "G", 5, 1},
    {"CR LF", "\"AXDOBXEO##########\",\"G\",5,1\r\n", "", "AXDOBXEO##########", "G", 5, 1},
};

using CutLineAppend = HeadlessConsoleTest;

// Whatever its size, a file whose last line has no line end gets it before the next record,
// in the same write, and nothing already in the file changes.
TEST_F(CutLineAppend, TheNextRecordStartsALineOfItsOwnAtEverySize) {
  const std::string record(kWritten);
  // The sizes put the tail's end just before, at, and just after a 4096-byte boundary, and also
  // well past it.
  for (const std::size_t size : {4095u, 4096u, 4097u, 10'000u}) {
    for (const Tail& tail : kTails) {
      SCOPED_TRACE(std::string(tail.name) + ", " + std::to_string(size) + " bytes");
      const std::string lines = whole_written_lines(size - tail.bytes.size());
      const std::string before = lines + tail.bytes;
      // Confirms whole_written_lines filled the space so the tail ends exactly at `size`.
      ASSERT_EQ(before.size(), size);
      write_file("DATA.TXT", before);
      // completion_of_cut_line is handed to the append open, which places the line ending in front
      // of the first bytes written.
      console::open_file("DATA.TXT", FileMode::Append, 1, completion_of_cut_line);
      // The record goes out in three prints: the game and its comma, the square and its comma,
      // then "17,1". Only the last print asks for the line end, and the expected result shows that
      // line end is CR LF.
      console::print_to_file(1, record.substr(0, 21), false);
      console::print_to_file(1, record.substr(21, 4), false);
      console::print_to_file(1, record.substr(25, 4), true);
      console::close_file(1);
      ASSERT_EQ(take_error(), 0);
      const std::string after = read_file("DATA.TXT");
      ASSERT_GE(after.size(), size);
      EXPECT_TRUE(after.compare(0, size, before) == 0) << "the bytes before changed";
      EXPECT_EQ(after.substr(size), tail.ending + record);

      // Every line reads back as a record of its own.
      console::open_file("DATA.TXT", FileMode::Input, 2);
      // The tail line's 1-based record number is the LF count of the whole lines plus one. For
      // example, 130 LFs put the tail at record 131 and the appended record at 132.
      const std::size_t tail_record =
          static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n')) + 1;
      std::string game;
      std::string square;
      std::int64_t score = -1;
      std::int64_t count = -1;
      std::size_t records = 0;
      while (!console::end_of_file(2)) {
        learning::input_record(2, game, square, score, count);
        ASSERT_EQ(take_error(), 0) << "record " << records + 1;
        if (++records == tail_record) {
          EXPECT_EQ(game, tail.game);
          EXPECT_EQ(square, tail.square);
          EXPECT_EQ(score, tail.score);
          EXPECT_EQ(count, tail.count);
        }
      }
      console::close_file(2);
      // Exactly one record past the tail means the tail was neither merged with the new record nor
      // split. The variables still hold the last record read, which is the appended one.
      EXPECT_EQ(records, tail_record + 1);
      EXPECT_EQ(game, "GOAX##############");
      EXPECT_EQ(square, "D");
      EXPECT_EQ(score, 17);
      EXPECT_EQ(count, 1);
    }
  }
}

}  // namespace
}  // namespace zelkor::testing
