// Bad learning files: edited by hand, cut, filled with random bytes or very long. Every
// reading ends with the results and the errors of the field rules, every error box answered
// Yes, and nothing crashes.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "learning/learning_store.h"
#include "reliability/learning_files.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "support/temp_folder.h"

namespace zelkor::reliability {
namespace {

using testing::write_file;

constexpr const char* kGame = "EXAOCXBO##########";
constexpr int kG = 6;

// A record in the writers' form for the game above.
std::string record(const std::string& score, const std::string& count = "1",
                   const std::string& end = "\r\n") {
  return std::string("\"") + kGame + "\",\"G\"," + score + "," + count + end;
}

struct BadFile {
  const char* name;
  std::string content;
  // After tally_x_file with the game above, and after count_x_file; the error numbers of the
  // boxes of one reading.
  Int64 g_tally;
  Int64 total;
  std::vector<int> errors;
};

void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

const std::vector<BadFile>& bad_files() {
  static const std::string r = record("17");
  static const std::vector<BadFile> files = {
      {"count beyond the signed 64-bit range",
       r + record("5", "9223372036854775808") + r,
       39,
       2,
       {6}},
      {"score beyond the signed 64-bit range, then the count shifts into the next record",
       r + record("9223372036854775808"),
       17,
       3,
       {6, 62}},
      {"lowest signed 64-bit count",
       r + record("1", "-9223372036854775808"),
       18,
       1 + INT64_MIN,
       {}},
      {"300 digits are refused, 256 are not",
       r + record("3", std::string(255, '0') + "1") + record("3", std::string(299, '0') + "1"),
       23,
       2,
       {6}},
      {"byte 26 in the middle", r + r + "\x1a" + r, 34, 2, {}},
      {"byte 26 first", "\x1a" + r, 0, 0, {}},
      {"one empty line at the end", r + "\r\n", 17, 2, {62}},
      {"two empty lines at the end", r + "\r\n\r\n", 17, 2, {62}},
      {"CR-only lines", record("17", "1", "\r") + record("17", "1", "\r"), 34, 2, {}},
      {"LF CR lines", record("17", "1", "\n\r") + record("17", "1", "\n\r"), 34, 2, {}},
      {"ends inside a quote", r + "\"EXAOCXBO###", 17, 2, {62}},
      {"ends inside the square's quote", r + "\"" + kGame + "\",\"G", 17, 2, {62}},
      {"last line without its line end", r + record("17", "1", ""), 34, 2, {}},
      {"nothing but one empty line", "\r\n", 0, 0, {62}},
  };
  return files;
}

class BadFiles : public ::testing::TestWithParam<BadFile> {
 protected:
  BadFiles() { run.backend.box_answers.assign(1000, true); }

  std::vector<int> errors_shown() {
    std::vector<int> numbers;
    for (const auto& box : run.backend.boxes_shown) {
      numbers.push_back(std::stoi(box.caption.substr(box.caption.find('#') + 1)));
    }
    run.backend.boxes_shown.clear();
    return numbers;
  }

  testing::TempFolder folder;
  testing::HeadlessConsole run;
};

TEST_P(BadFiles, ReadingsEndWithTheRulesResultsAndErrors) {
  const BadFile& file = GetParam();
  write_file(kXFile, file.content);
  state.game_so_far = kGame;
  run.run([] { tally_x_file(); });
  EXPECT_EQ(state.x_tally[kG], file.g_tally);
  EXPECT_EQ(errors_shown(), file.errors) << "tally reading";
  run.run([] { count_x_file(); });
  EXPECT_EQ(state.learning_data_total, file.total);
  EXPECT_EQ(errors_shown(), file.errors) << "count reading";
}

INSTANTIATE_TEST_SUITE_P(Edited, BadFiles, ::testing::ValuesIn(bad_files()),
                         [](const ::testing::TestParamInfo<BadFile>& param_info) {
                           std::string name = param_info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// Random bytes, with and without the characters that matter to the field rules in plenty:
// each reading ends, and its only errors are those of bad fields.
TEST(RandomBytes, EveryReadingEndsWithFieldErrorsOnly) {
  const unsigned seed = static_cast<unsigned>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const std::string alphabet = "\"\",,\r\n 0123456789-+.eE&Hh\t\x1a#AGXO";
  for (int file = 0; file < 40; ++file) {
    std::string content(64 * 1024, '\0');
    for (char& c : content) {
      const auto r = random();
      c = file % 2 == 0 ? static_cast<char>(r & 0xFF) : alphabet[r % alphabet.size()];
    }
    testing::TempFolder folder;
    testing::HeadlessConsole run;
    run.backend.box_answers.assign(content.size() + 1, true);
    write_file(kXFile, content);
    state.game_so_far = kGame;
    EXPECT_EQ(run.run([] {
      tally_x_file();
      count_x_file();
    }),
              console::HeadlessRunEnded::Why::ScriptEnded);
    for (const auto& box : run.backend.boxes_shown) {
      EXPECT_TRUE(box.caption == "Unhandled Error #6" || box.caption == "Unhandled Error #62")
          << box.caption;
    }
  }
}

// A 200 MB file of one line: its one text field is as long as the file, and the reading
// holds it in memory, but no more than a small multiple of it. Measured in a child process of
// its own, whose peak memory is nothing but this reading.
TEST(HugeLine, MemoryStaysWithinASmallMultipleOfTheField) {
  constexpr off_t kSize = 200 << 20;
  testing::TempFolder folder;
  {
    // Blank bytes (a file with a hole reads as bytes 0), one quote first so the whole file is
    // one quoted text.
    const int fd = ::open(kXFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "\"", 1), 1);
    ASSERT_EQ(::ftruncate(fd, kSize), 0);
    ::close(fd);
  }
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    testing::HeadlessConsole run;
    run.backend.box_answers.assign(10, true);
    state.game_so_far = kGame;
    run.run([] { count_x_file(); });
    // The field read into the game, then the square past the end of the data.
    const bool as_the_rules_say = state.x_record_game.size() == kSize - 1 &&
                                  state.learning_data_total == 0 &&
                                  run.backend.boxes_shown.size() == 1 &&
                                  run.backend.boxes_shown[0].caption == "Unhandled Error #62";
    ::_exit(as_the_rules_say ? 0 : 1);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const long peak_mb = usage.ru_maxrss / 1024;
  std::printf("200 MB line: peak memory %ld MB\n", peak_mb);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer's allocator and shadow memory add a share of their own.
  EXPECT_LT(peak_mb, 4 * 200);
#else
  EXPECT_LT(peak_mb, 3 * 200);
#endif
}

}  // namespace
}  // namespace zelkor::reliability
