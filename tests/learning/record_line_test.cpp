// The record-line fast path must give exactly what the four plain field reads give, on
// lines in the writers' form and on every line the field reader takes over from.

#include "learning/record_line.h"

#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "console/files/files.h"
#include "console/runtime_error.h"
#include "support/headless_console.h"

namespace zelkor::testing {
namespace {

using console::FileMode;

struct RecordRead {
  std::string game;
  std::string square;
  std::int64_t score;
  std::int64_t count;
  int error;
  bool operator==(const RecordRead&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RecordRead& r) {
  return os << '[' << r.game << "][" << r.square << "] " << r.score << ' ' << r.count << " #"
            << r.error;
}

// A line as the writers write it, or one of the forms a hand-edited or damaged file holds;
// with `rare`, long runs of the writers' lines, some with a line end inside the quoted game.
std::string mutated_line(std::mt19937& random, bool rare) {
  static const char* const kGames[] = {"EXAOCXBO##########", "##################",
                                       "AXDOBXEO##########", "AOEXBOCXIO########"};
  const std::string game = kGames[random() % 4];
  const std::string square(1, static_cast<char>('A' + random() % 9));
  const std::string score = std::to_string(1 + random() % 17);
  std::string line = "\"" + game + "\",\"" + square + "\"," + score + ",1\r\n";
  if (rare && random() % 400 != 0) {
    if (random() % 30 == 0) line[1 + random() % 18] = '\n';
    return line;
  }
  switch (random() % 27) {
    case 0:
      return "\"" + game + "\", \"" + square + "\", " + score + ", 1\r\n";
    case 1:
      line.replace(line.size() - 2, 2, "\n");
      return line;
    case 2:
      line.replace(line.size() - 2, 2, "\n\r");
      return line;
    case 3:
      line.replace(line.size() - 2, 2, "\r");
      return line;
    case 4:
      return "\"" + game + "\",\"" + square + "\"," + score + "\r\n";  // a field short
    case 5:
      return "\"" + game + "\",\"" + square + "\"," + score + ",1,9\r\n";  // a field over
    case 6:
      return "\"" + game + "\"xy,\"" + square + "\"," + score + ",1\r\n";
    case 7:
      line[5] = '"';  // a quote inside the game
      return line;
    case 8:
      return "\"" + game + "\",\"" + square + "\",1234567890123456789,01\r\n";
    case 9:
      return "\"" + game + "\",\"" + square + "\",-" + score + ",1\r\n";
    case 10:
      return "\r\n";
    case 11:
      return game + "," + square + "," + score + ".5,1E1\r\n";
    case 12:
      return "\"" + game + "\",\"" + square + "\",\t" + score + ",1\r\n";
    case 13:
      return "\"" + game + "\",\"\"," + score + ",1\r\n";
    case 14:
      return "\"" + game + "\",\"" + square + "\"," + score + ",99999999999999999999\r\n";
    case 15:
      return "\"" + game + "\",\"" + square + "\"," + score + ",1\r\r\n";
    case 16:
      line.insert(0, "  ");
      return line;
    case 17:
      return "\"" + game + "\",\"" + square + "\",9999999999999999999,1\r\n";
    case 19:
      return "\"" + game + "\",\"" + square + "\",+,1\r\n";  // a score without digits
    case 18:
      return "\"" + game + "\",\"\"\"," + score + ",1\r\n";
    default:
      return line;
  }
}

enum class Reading { FieldByField, RecordByRecord, InPlace };

// Reads every record: with the four field reads one by one, with input_record (a line in the
// writers' form whole, else the field reads), or with read_record_lines for the lines in the
// writers' form and input_record for the others.
std::vector<RecordRead> read_all(Reading reading, std::vector<int>& errors_out,
                                 const std::function<int()>& take_error) {
  std::vector<RecordRead> reads;
  console::open_file("DATA.TXT", FileMode::Input, 2);
  RecordRead r{"", "", 0, 0, 0};
  for (int guard = 0; guard < 1'000'000 && !console::end_of_file(2); ++guard) {
    if (reading == Reading::InPlace) {
      bool any = false;
      learning::read_record_lines(2, [&](const learning::RecordLine& line) {
        r = {std::string(line.game, 18), std::string(1, line.square), line.score, line.count, 0};
        reads.push_back(r);
        any = true;
      });
      if (any) continue;
    }
    if (reading != Reading::FieldByField) {
      learning::input_record(2, r.game, r.square, r.score, r.count);
    } else {
      if (console::input_text_field(2, r.game) && console::input_text_field(2, r.square) &&
          console::input_int64_field(2, r.score)) {
        console::input_int64_field(2, r.count);
      }
    }
    r.error = take_error();
    reads.push_back(r);
  }
  errors_out.push_back(take_error());
  console::close_file(2);
  return reads;
}

using RecordLine = HeadlessConsoleTest;

TEST_F(RecordLine, GivesWhatTheFieldReadsGive) {
  std::mt19937 random(20240601);
  auto take = [this] { return take_error(); };
  for (int file = 0; file < 12; ++file) {
    // Past the 128 KiB buffer, so lines straddle refills at many offsets.
    std::string content;
    while (content.size() < 300'000) content += mutated_line(random, file % 2 == 1);
    if (file % 4 == 3) content.insert(random() % content.size(), 1, '\x1a');
    if (file % 3 == 2) content.resize(content.size() - 1 - random() % 20);  // cut at the end
    write_file("DATA.TXT", content);

    std::vector<int> trailing_errors;
    const std::vector<RecordRead> plain = read_all(Reading::FieldByField, trailing_errors, take);
    for (Reading reading : {Reading::RecordByRecord, Reading::InPlace}) {
      const std::vector<RecordRead> fast = read_all(reading, trailing_errors, take);
      ASSERT_EQ(fast.size(), plain.size()) << "file " << file;
      for (std::size_t i = 0; i < fast.size(); ++i) {
        ASSERT_EQ(fast[i], plain[i]) << "file " << file << ", record " << i;
      }
    }
    EXPECT_EQ(trailing_errors, (std::vector<int>{0, 0, 0}));
  }
}

}  // namespace
}  // namespace zelkor::testing
