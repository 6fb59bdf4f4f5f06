// A line that another writer is still putting in, which the system shows as a file that ends
// at a page boundary inside the line, and a line cut there by a kill, which looks the same: a
// reading does not read such a tail, and an append waits for a write in flight before it
// decides whether the tail needs ending. An append that cannot have the copies' lock writes
// nothing.

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>

#include "console/files/file_input.h"
#include "console/files/file_lock.h"
#include "console/files/files.h"
#include "support/child_process.h"
#include "support/headless_console.h"
#include "support/stalled_write.h"
#include "support/written_lines.h"

namespace zelkor::testing {
namespace {

using console::FileMode;
using console::detail::FileLock;

constexpr std::size_t kPage = 4096;
constexpr std::string_view kRecord = "\"EXAOCXBO##########\",\"G\",17,1";
// The first bytes of a record line, as a kill or a line going in leaves them.
constexpr std::string_view kCut = "\"GOAX#####";

// Every byte a reading of the file shows.
std::string bytes_shown(const std::string& name) {
  console::open_file(name, FileMode::Input, 2);
  std::string shown;
  console::InputBuffer* in = console::input_of(2);
  for (std::string_view bytes = in->available(); !bytes.empty(); bytes = in->available()) {
    shown.append(bytes);
    in->skip(bytes.size());
  }
  console::close_file(2);
  return shown;
}

struct Tail {
  const char* name;
  std::size_t size;  // of the whole file
  std::string last;  // its bytes after the whole lines
  bool shown;        // whether a reading shows them

  friend void PrintTo(const Tail& tail, std::ostream* out) { *out << tail.name; }
};

// The last bytes of a text, for a failure message.
std::string end_of(const std::string& text) {
  return "..." + text.substr(text.size() - std::min<std::size_t>(text.size(), 80));
}

const Tail kTails[] = {
    {"whole_lines_to_a_page_boundary", kPage, "", true},
    {"cut_line_at_a_page_boundary", kPage, std::string(kCut), false},
    {"cut_line_at_a_later_page_boundary", 33 * kPage, std::string(kCut), false},
    {"cut_line_at_the_end_of_the_first_read", console::InputBuffer::kCapacity, std::string(kCut),
     false},
    {"cut_line_a_byte_past_a_page_boundary", kPage + 1, std::string(kCut), true},
    {"cut_line_a_byte_short_of_a_page_boundary", kPage - 1, std::string(kCut), true},
    {"line_ended_by_a_lone_cr_at_a_page_boundary", kPage, std::string(kRecord) + "\r", true},
    {"unended_line_longer_than_any_line_going_in", 2 * kPage, std::string(300, 'x'), true},
};

class UnendedTail : public HeadlessConsoleTest, public ::testing::WithParamInterface<Tail> {};

TEST_P(UnendedTail, IsReadOnlyWhereNoLineCanBeGoingIn) {
  const Tail& tail = GetParam();
  const std::string lines = whole_written_lines(tail.size - tail.last.size());
  write_file("DATA.TXT", lines + tail.last);
  const std::string shown = bytes_shown("DATA.TXT");
  const std::string expected = tail.shown ? lines + tail.last : lines;
  EXPECT_TRUE(shown == expected) << "shown: " << end_of(shown)
                                 << "\nexpected: " << end_of(expected);
  EXPECT_EQ(take_error(), 0);
}

INSTANTIATE_TEST_SUITE_P(Of, UnendedTail, ::testing::ValuesIn(kTails),
                         [](const ::testing::TestParamInfo<Tail>& param_info) {
                           return std::string(param_info.param.name);
                         });

using LineGoingIn = HeadlessConsoleTest;

// Waits until the thread is held in a call that waits for the file's inode lock (state D in
// fallocate or write): it has met the write in flight. False at a bound only a hang reaches.
bool held_by_the_write_in_flight(pid_t thread) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    std::ifstream syscall_file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long call = -1;
    syscall_file >> call;
    if (process_state(thread) == 'D' && (call == SYS_fallocate || call == SYS_write)) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

TEST_F(LineGoingIn, IsNeitherReadNorEndedAsACutLine) {
  if (const std::string why = StalledWrite::unavailable(); !why.empty()) GTEST_SKIP() << why;
  const std::string line = std::string(kRecord) + "\r\n";
  const std::string before = whole_written_lines(kPage - 10);
  write_file("DATA.TXT", before);
  // Another program's line, held inside its write() with its first 10 bytes in the file.
  const int other = ::open("DATA.TXT", O_WRONLY | O_APPEND);
  ASSERT_GE(other, 0);
  StalledWrite going_in(other, line, 10);
  ASSERT_TRUE(going_in.held()) << going_in.why();
  ASSERT_TRUE(read_file("DATA.TXT") == before + line.substr(0, 10));

  const std::string shown = bytes_shown("DATA.TXT");
  EXPECT_TRUE(shown == before) << "shown: " << end_of(shown);
  EXPECT_EQ(take_error(), 0);

  // An append under the copies' lock waits for that write, and then finds its line whole.
  std::atomic<pid_t> appender{0};
  std::thread append([&] {
    appender = static_cast<pid_t>(::syscall(SYS_gettid));
    console::open_file("DATA.TXT", FileMode::Append, 1);
    console::print_to_file(1, kRecord, true);
    console::close_file(1);
  });
  while (appender == 0) std::this_thread::yield();
  const bool held = held_by_the_write_in_flight(appender);
  EXPECT_EQ(going_in.release(), static_cast<ssize_t>(line.size()));
  append.join();
  ::close(other);
  EXPECT_TRUE(held) << "the append never waited for the write in flight";
  EXPECT_EQ(take_error(), 0);
  const std::string after = read_file("DATA.TXT");
  EXPECT_TRUE(after == before + line + line) << "the file ends in: " << end_of(after);
}

// While another copy holds the lock, an append writes nothing and fails with error 70: after
// the bounded wait, and at its single try after that. Once the lock is free it goes in again.
TEST_F(LineGoingIn, AnAppendWithoutTheCopiesLockWritesNothing) {
  const std::string line = std::string(kRecord) + "\r\n";
  write_file("DATA.TXT", line);
  const auto append = [] {
    console::open_file("DATA.TXT", FileMode::Append, 1);
    console::print_to_file(1, kRecord, true);
    console::close_file(1);
  };
  const int copy = ::open("DATA.TXT", O_WRONLY | O_APPEND);
  ASSERT_GE(copy, 0);
  {
    const FileLock other_copy(copy);
    ASSERT_TRUE(other_copy.held());
    append();
    EXPECT_EQ(take_error(), 70);
    append();
    EXPECT_EQ(take_error(), 70);
    EXPECT_EQ(read_file("DATA.TXT"), line);
  }
  ::close(copy);
  append();
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(read_file("DATA.TXT"), line + line);
}

}  // namespace
}  // namespace zelkor::testing
