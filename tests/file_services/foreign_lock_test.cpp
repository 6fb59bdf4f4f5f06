// Another program's lock on a learning file (a backup tool, an editor, a sync client): it never
// holds up a reading, nor an append beyond a short wait, while copies of the program still keep
// out of each other's way. Where it keeps the copies' lock out, an append writes nothing and
// fails with error 70.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "console/files/file_lock.h"
#include "console/files/files.h"
#include "support/headless_console.h"
#include "support/lock_holder.h"

namespace zelkor::testing {
namespace {

using console::FileMode;
using console::detail::FileLock;

constexpr std::string_view kRecord = "\"EXAOCXBO##########\",\"G\",17,1";

struct Foreign {
  ForeignLock kind;
  bool copies_lock_had;  // the lock an append takes is had meanwhile
};

const Foreign kForeign[] = {
    {ForeignLock::FlockShared, true},
    {ForeignLock::FlockExclusive, true},
    {ForeignLock::WholeFileRead, false},
    {ForeignLock::WholeFileWrite, false},
};

class ForeignLocks : public HeadlessConsoleTest, public ::testing::WithParamInterface<Foreign> {};

std::size_t records_read(int& errors) {
  console::open_file("DATA.TXT", FileMode::Input, 2);
  std::string game;
  std::string square;
  std::int64_t score = 0;
  std::int64_t count = 0;
  std::size_t records = 0;
  while (!console::end_of_file(2)) {
    if (!(console::input_text_field(2, game) && console::input_text_field(2, square) &&
          console::input_int64_field(2, score) && console::input_int64_field(2, count))) {
      ++errors;
    }
    ++records;
  }
  console::close_file(2);
  return records;
}

TEST_P(ForeignLocks, HoldUpNoReadingAndNoAppend) {
  const std::string line = std::string(kRecord) + "\r\n";
  write_file("DATA.TXT", line);
  LockHolder holder(GetParam().kind, {"DATA.TXT"}, 30);
  ASSERT_TRUE(holder.taken());
  const bool appends = GetParam().copies_lock_had;
  // Readings and appends in turns, as a series plays: none waits for the lock to go.
  for (std::size_t round = 1; round <= 20; ++round) {
    console::open_file("DATA.TXT", FileMode::Append, 1);
    console::print_to_file(1, kRecord, true);
    console::close_file(1);
    ASSERT_EQ(take_error(), appends ? 0 : 70);
    int errors = 0;
    ASSERT_EQ(records_read(errors), appends ? round + 1 : 1);
    ASSERT_EQ(errors, 0);
  }
  EXPECT_TRUE(holder.holding()) << "the file services waited for the other program's lock";
  std::string expected;
  for (int i = 0; i < (appends ? 21 : 1); ++i) expected += line;
  EXPECT_EQ(read_file("DATA.TXT"), expected);
}

// The copies' lock is met by another copy's, and by another program's only when that one
// locks the whole file with fcntl or lockf.
TEST_P(ForeignLocks, MeetTheCopiesLockOnlyWhenTheyLockTheWholeFile) {
  write_file("DATA.TXT", std::string(kRecord) + "\r\n");
  const int writer = ::open("DATA.TXT", O_WRONLY | O_APPEND);
  const int other_writer = ::open("DATA.TXT", O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  ASSERT_GE(other_writer, 0);
  {
    const FileLock copy(writer);
    ASSERT_TRUE(copy.held());
    const FileLock other_copy(other_writer);
    EXPECT_FALSE(other_copy.held());
    EXPECT_TRUE(other_copy.refused());
  }
  {
    LockHolder holder(GetParam().kind, {"DATA.TXT"}, 30);
    ASSERT_TRUE(holder.taken());
    const FileLock copy(writer);
    EXPECT_EQ(copy.held(), GetParam().copies_lock_had);
    EXPECT_EQ(copy.refused(), !GetParam().copies_lock_had);
  }
  // Once the other program lets go, the lock is had again at the first try.
  EXPECT_TRUE(FileLock(writer).held());
  ::close(writer);
  ::close(other_writer);
}

INSTANTIATE_TEST_SUITE_P(Of, ForeignLocks, ::testing::ValuesIn(kForeign),
                         [](const ::testing::TestParamInfo<Foreign>& param_info) {
                           return std::string(name_of(param_info.param.kind));
                         });

}  // namespace
}  // namespace zelkor::testing
