/*
 * Tests the console file services against real files in a fresh current folder: file_exists,
 * opening for Append and writing line by line, two processes appending at once, and failures from
 * folders, permissions, a full disk and a file size limit. Input opening is also tested, for
 * missing, unreadable and unreadable-as-data entries and for the rule that a file number and an
 * open file go one to one. Each step is followed by take_error, so every expected error number is
 * tied to the call that raised it.
 */
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "console/files/files.h"
#include "console/runtime_error.h"
#include "support/headless_console.h"

namespace zelkor::testing {
namespace {

using console::FileMode;

// 31 bytes: two quoted texts, two numbers and CR LF; the size sums below rest on it.
constexpr const char* kLine = "\"EXAOCXBO##########\",\"G\",17,1\r\n";

// Each call is its own open, line and close on number 1; the empty piece with its line end flag
// ends the line with CR LF, as OLD.TXT shows.
void append_line(const char* name, std::string_view line) {
  console::open_file(name, FileMode::Append, 1);
  console::print_to_file(1, line, false);
  console::print_to_file(1, "", true);
  console::close_file(1);
}

using FileExists = HeadlessConsoleTest;

TEST_F(FileExists, IsTrueForFilesOnly) {
  write_file("FILE.TXT", "");
  std::filesystem::create_directory("FOLDER.TXT");
  EXPECT_TRUE(console::file_exists("FILE.TXT"));
  EXPECT_FALSE(console::file_exists("FOLDER.TXT"));
  EXPECT_FALSE(console::file_exists("MISSING.TXT"));
  // An empty name is no file, and raises no error either.
  EXPECT_FALSE(console::file_exists(""));
  EXPECT_EQ(take_error(), 0);
}

using Appending = HeadlessConsoleTest;

TEST_F(Appending, CreatesTheFileAndKeepsWhatIsThere) {
  console::open_file("NEW.TXT", FileMode::Append, 1);
  ASSERT_EQ(take_error(), 0);
  // Empty right after the open: Append makes a missing file.
  EXPECT_EQ(read_file("NEW.TXT"), "");
  console::close_file(1);

  write_file("OLD.TXT", "first\r\n");
  append_line("OLD.TXT", "second");
  EXPECT_EQ(read_file("OLD.TXT"), "first\r\nsecond\r\n");
  EXPECT_EQ(take_error(), 0);
}

TEST_F(Appending, ALineReachesTheFileWholeAtItsLineEnd) {
  console::open_file("DATA.TXT", FileMode::Append, 1);
  console::print_to_file(1, "\"EXAOCXBO##########\",", false);
  console::print_to_file(1, "\"G\",", false);
  console::print_to_file(1, "17,", false);
  // Nothing is written while the line still lacks its end.
  EXPECT_EQ(read_file("DATA.TXT"), "");
  console::print_to_file(1, "1", true);
  EXPECT_EQ(read_file("DATA.TXT"), kLine);
  // A piece left without its line end still reaches the file when it is closed.
  console::print_to_file(1, "tail", false);
  console::close_file(1);
  EXPECT_EQ(read_file("DATA.TXT"), std::string(kLine) + "tail");
  EXPECT_EQ(take_error(), 0);
}

TEST_F(Appending, TwoProcessesAppendingAtOnceNeverCutALine) {
  constexpr int kLines = 2000;
  // Both processes run the same loop on the same file: the child writes A lines, the parent B
  // lines.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const std::string line =
      child == 0 ? "\"AAAAAAAAAAAAAAAAAA\",\"A\",11,1" : "\"BBBBBBBBBBBBBBBBBB\",\"B\",12,1";
  for (int i = 0; i < kLines; ++i) append_line("DATA.TXT", line);
  // The child's exit status is its pending error number, so any failed append shows as a nonzero
  // status below.
  if (child == 0) ::_exit(console::pending_error());
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  const std::string content = read_file("DATA.TXT");
  int a_lines = 0;
  int b_lines = 0;
  for (std::size_t pos = 0; pos < content.size();) {
    const std::size_t end = content.find("\r\n", pos);
    // Every line, the last too, must end in CR LF; a cut or joined line fails the next check.
    ASSERT_NE(end, std::string::npos);
    const std::string got = content.substr(pos, end - pos);
    // got[1] is the byte after the opening quote, which picks the line the text must equal.
    ASSERT_TRUE(got[1] == 'A' ? got == "\"AAAAAAAAAAAAAAAAAA\",\"A\",11,1"
                              : got == "\"BBBBBBBBBBBBBBBBBB\",\"B\",12,1")
        << got;
    (got[1] == 'A' ? a_lines : b_lines)++;
    pos = end + 2;
  }
  // 2000 of each shows no line was lost.
  EXPECT_EQ(a_lines, kLines);
  EXPECT_EQ(b_lines, kLines);
}

TEST_F(Appending, AFolderOfThatNameIsPermissionDenied) {
  std::filesystem::create_directory("FOLDER.TXT");
  console::open_file("FOLDER.TXT", FileMode::Append, 1);
  EXPECT_EQ(take_error(), 70);
  console::print_to_file(1, "x", true);
  // The failed open leaves number 1 unopened, so printing to it raises 52, and closing it raises
  // nothing.
  EXPECT_EQ(take_error(), 52);
  console::close_file(1);
  EXPECT_EQ(take_error(), 0);
  // The first box shown is the one answered for error 70.
  EXPECT_EQ(backend.boxes_shown[0].caption, "Unhandled Error #70");
  EXPECT_NE(backend.boxes_shown[0].text.find("\nPermission denied\nContinue?"), std::string::npos);
}

TEST_F(Appending, AReadOnlyFileIsPermissionDenied) {
  write_file("DATA.TXT", "kept\r\n");
  ::chmod("DATA.TXT", 0444);
  // Checked as another user, for whom mode 0444 refuses writing; -1 means no such run could be
  // made.
  const int error = run_unprivileged([] {
    console::open_file("DATA.TXT", FileMode::Append, 1);
    return console::pending_error();
  });
  ASSERT_NE(error, -1) << "could not run as another user";
  EXPECT_EQ(error, 70);
  // The refused open leaves the content as it was.
  EXPECT_EQ(read_file("DATA.TXT"), "kept\r\n");
}

// A full disk: the line is refused whole, before any byte of it is written. Needs a small
// file system of its own, so it runs where a private mount is allowed (root) and is skipped
// elsewhere.
TEST_F(Appending, OnAFullDiskALineFailsWholeWithoutCuttingIt) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // In a new mount namespace with / made private, the 8k tmpfs over the current folder stays
    // unseen outside the child; if any step fails, status 200 makes the parent skip.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("none", ".", "tmpfs", 0, "size=8k") != 0) {
      ::_exit(200);
    }
    // Enter the new mount that now covers the current folder.
    std::filesystem::current_path(std::filesystem::current_path());
    // One page holds the learning file but for 6 bytes; the other is taken by a filler.
    write_file("DATA.TXT", std::string(4090, 'x'));
    // 4090 and 4096 bytes in two 4096-byte pages leave 6 bytes free, so the 31-byte line cannot
    // fit.
    write_file("FILLER", std::string(4096, 'y'));
    console::open_file("DATA.TXT", FileMode::Append, 1);
    console::print_to_file(1, "\"EXAOCXBO##########\",\"G\",17,1", true);
    const int error = console::pending_error();
    // Error 75 is not enough: the file must still hold exactly its 4090 bytes, no part of the
    // line.
    const bool untouched = read_file("DATA.TXT").size() == 4090;
    ::_exit(error == 75 && untouched ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 200) GTEST_SKIP() << "no private tmpfs here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file size limit refuses the line whole, before any byte of it is written, and does not
// end the program (the signal that a write past the limit raises is ignored).
TEST_F(Appending, AFileSizeLimitRefusesTheLineWhole) {
  const std::string before = std::string(38, 'x') + "\r\n";
  write_file("DATA.TXT", before);
  console::open_file("DATA.TXT", FileMode::Append, 1);
  ASSERT_EQ(take_error(), 0);
  rlimit previous{};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  // The file holds 40 bytes, so a limit of 50 leaves 10: the 31-byte line would reach 71 and is
  // refused with 75, while the 9-byte piece reaches 49 and is written at the close.
  rlimit limit = previous;
  limit.rlim_cur = 50;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  console::print_to_file(1, "\"EXAOCXBO##########\",\"G\",17,1", true);
  const int error = take_error();
  // A line that still fits goes in.
  console::print_to_file(1, "123456789", false);
  console::close_file(1);
  ::setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(error, 75);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(read_file("DATA.TXT"), before + "123456789");
}

using Reading = HeadlessConsoleTest;

TEST_F(Reading, AnEmptyFileIsAtItsEndAtOnce) {
  write_file("EMPTY.TXT", "");
  console::open_file("EMPTY.TXT", FileMode::Input, 2);
  EXPECT_TRUE(console::end_of_file(2));
  EXPECT_EQ(take_error(), 0);
}

TEST_F(Reading, OpenFailures) {
  console::open_file("MISSING.TXT", FileMode::Input, 2);
  // 53 for a missing file; number 2 stays unopened.
  EXPECT_EQ(take_error(), 53);
  // Not open: the test is true, so no reading loop can go on for ever.
  EXPECT_TRUE(console::end_of_file(2));
  EXPECT_EQ(take_error(), 52);
  std::string text = "kept";
  // On an unopened number the text read returns false and keeps the caller's text.
  EXPECT_FALSE(console::input_text_field(2, text));
  EXPECT_EQ(take_error(), 52);
  EXPECT_EQ(text, "kept");
  std::int64_t number = 7;
  EXPECT_FALSE(console::input_int64_field(2, number));
  // The number read also returns false, but sets 0.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(take_error(), 52);
  // Closing a number that is not open raises nothing.
  console::close_file(2);
  EXPECT_EQ(take_error(), 0);

  write_file("SECRET.TXT", kLine);
  ::chmod("SECRET.TXT", 0600);
  // Mode 0600 lets only the owner read, so another user's open is refused with 70.
  const int error = run_unprivileged([] {
    console::open_file("SECRET.TXT", FileMode::Input, 2);
    return console::pending_error();
  });
  ASSERT_NE(error, -1) << "could not run as another user";
  EXPECT_EQ(error, 70);
}

TEST_F(Reading, AFailingReadIsReportedOnceAndEndsTheData) {
  std::filesystem::create_directory("FOLDER.TXT");
  // A folder opens for Input without error; only the first read fails.
  console::open_file("FOLDER.TXT", FileMode::Input, 2);
  ASSERT_EQ(take_error(), 0);
  EXPECT_TRUE(console::end_of_file(2));
  // The failure gives 75 once; later tests read as the end and raise nothing.
  EXPECT_EQ(take_error(), 75);
  EXPECT_TRUE(console::end_of_file(2));
  EXPECT_EQ(take_error(), 0);
}

TEST_F(Reading, NumbersAreOneToOneWithTheOpenFiles) {
  write_file("DATA.TXT", kLine);
  console::open_file("DATA.TXT", FileMode::Input, 2);
  console::open_file("DATA.TXT", FileMode::Input, 2);
  // A number already open cannot be opened again, and an open file cannot take a second number.
  EXPECT_EQ(take_error(), 52);
  console::open_file("DATA.TXT", FileMode::Input, 3);
  EXPECT_EQ(take_error(), 52);
  // The first open still reads.
  std::string game;
  console::input_text_field(2, game);
  EXPECT_EQ(game, "EXAOCXBO##########");
  console::close_file(2);
  // A second close of the same number raises nothing.
  console::close_file(2);
  EXPECT_EQ(take_error(), 0);
}

}  // namespace
}  // namespace zelkor::testing
