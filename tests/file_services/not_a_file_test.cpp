// A FIFO, a device or a socket in a file's place, or a symlink to one, is handled as a folder
// of that name is: it is no file to test for, appending to it is refused, and neither the
// test nor an open ever blocks.

#include "support/not_a_file.h"

#include <gtest/gtest.h>

#include <string>

#include "console/files/files.h"
#include "support/headless_console.h"

namespace zelkor::testing {
namespace {

using console::FileMode;

constexpr const char* kName = "ENTRY.TXT";

class NotARegularFile : public HeadlessConsoleTest,
                        public ::testing::WithParamInterface<NotAFile> {};

TEST_P(NotARegularFile, IsHandledAsAFolderIs) {
  if (!GetParam().make(kName)) GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  EXPECT_FALSE(console::file_exists(kName));
  EXPECT_EQ(take_error(), 0);

  console::open_file(kName, FileMode::Append, 1);
  ASSERT_EQ(take_error(), 70);
  console::print_to_file(1, "\"EXAOCXBO##########\",\"G\",17,1", true);
  EXPECT_EQ(take_error(), 52);
  console::close_file(1);
  EXPECT_EQ(take_error(), 0);
  EXPECT_EQ(backend.boxes_shown[0].caption, "Unhandled Error #70");
  EXPECT_NE(backend.boxes_shown[0].text.find("\nPermission denied\nContinue?"), std::string::npos);

  // The store tests before it reads, but the entry may take a file's place in between: the
  // open is refused the same way and nothing is read.
  console::open_file(kName, FileMode::Input, 2);
  EXPECT_EQ(take_error(), 70);
  EXPECT_TRUE(console::end_of_file(2));
  EXPECT_EQ(take_error(), 52);
  console::close_file(2);
  EXPECT_EQ(take_error(), 0);

  EXPECT_TRUE(is_still_not_a_file(kName));
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, ::testing::ValuesIn(not_a_file_kinds()),
                         [](const ::testing::TestParamInfo<NotAFile>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace zelkor::testing
