// A full disk on a file system that cannot reserve room for a line (ext2: fallocate gives
// EOPNOTSUPP), met by a whole series on the headless backend (the self-play driver in its faults
// mode): each line that does not fit is refused whole with error 75, none goes in part-way, so no
// reading ever meets a cut line (error 62), and the bytes already in the files stay as they were.
// The file system is a 1 MiB ext2 image of 1 KiB blocks, loop-mounted in a mount namespace of the
// test's own, so the mount goes with it whatever becomes of the test. Needs root and a kernel that
// lets it mount a loop device; skipped otherwise.

#include <gtest/gtest.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "reliability/learning_files.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "support/written_lines.h"

namespace zelkor::reliability {
namespace {

using testing::ChildResult;
using testing::have_tool;
using testing::read_file;
using testing::run_child;
using testing::write_file;

constexpr int kCannotMount = 77;

struct Disk {
  const char* name;
  // Blocks left free once the disk is full, by files of one block each removed again.
  int free_blocks;
};

// The X file's next line crosses from its 12th block into its 13th, the first that needs a
// block of the file system's own (an indirect block) as well: with one block free the count
// of free blocks lets the line go and the system takes only the part in the 12th block.
const Disk kDisks[] = {{"full", 0}, {"one_block_free_and_two_needed", 1}};

class FullDiskWithoutReservation : public ::testing::TestWithParam<Disk> {};

TEST_P(FullDiskWithoutReservation, EveryLineGoesInWholeOrNotAtAll) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a loop device";
  if (!have_tool("mkfs.ext2") || !have_tool("unshare")) {
    GTEST_SKIP() << "mkfs.ext2 (e2fsprogs) or unshare (util-linux) is not installed";
  }
  testing::TempFolder folder;
  const std::string x_before = testing::whole_written_lines(12 * 1024 - 10);
  const std::string o_before = testing::whole_written_lines(2 * 1024 + 10);
  write_file(kXFile, x_before);
  write_file(kOFile, o_before);
  const std::string script =
      "truncate -s 1M disk.img && mkfs.ext2 -q -F -b 1024 -m 0 disk.img && mkdir disk after "
      "|| exit 1; "
      "mount -o loop disk.img disk 2>mount.err || { cat mount.err >&2; exit 77; }; "
      "trap 'cd /; umount \"$0/disk\"' EXIT; "
      "cp " +
      kXFile + " " + kOFile +
      " disk/ && cd disk || exit 1; "
      "cat /dev/zero >FILLER 2>/dev/null; "
      "i=0; while head -c 1024 /dev/zero >F$i 2>/dev/null; do i=$((i+1)); done; "
      "rm -f $(seq -f F%g 0 $(( " +
      std::to_string(GetParam().free_blocks) +
      " - 1 ))); "
      "shift; \"$@\"; status=$?; cp " +
      kXFile + " " + kOFile + " ../after/; exit $status";
  const ChildResult run =
      run_child({"unshare",     "--mount", "--propagation", "private", "sh",     "-c",     script,
                 folder.path(), "driver",  ZELKOR_SELFPLAY, "--mode",  "faults", "--type", "3",
                 "--games",     "30",      "--learn",       "y",       "--yes",  "all"},
                folder.path());
  if (run.exited && run.status == kCannotMount) {
    GTEST_SKIP() << "cannot mount a loop device here: " << run.errors;
  }
  ASSERT_TRUE(run.exited && run.status == 0) << run.errors << run.output.substr(0, 2000);
  EXPECT_NE(run.output.find("end why=quit games_played=30 "), std::string::npos)
      << run.output.substr(0, 2000);
  // Every box is a line refused; a cut line would show error 62 at the next reading.
  std::size_t refused = 0;
  std::set<std::string> others;
  for (std::size_t at = run.output.find("box "); at != std::string::npos;
       at = run.output.find("box ", at + 1)) {
    const std::string box = run.output.substr(at, run.output.find('\n', at) - at);
    if (box.rfind("box Unhandled Error #75|", 0) == 0) {
      ++refused;
    } else {
      others.insert(box);
    }
  }
  EXPECT_TRUE(others.empty()) << *others.begin();
  EXPECT_GT(refused, 0u) << "the disk never filled";
  for (const auto& [name, before] : {std::pair{kXFile, x_before}, std::pair{kOFile, o_before}}) {
    const std::string after = read_file("after/" + name);
    EXPECT_EQ(after.compare(0, before.size(), before), 0) << name << " lost or changed bytes";
    EXPECT_EQ(testing::check_written_lines(after).fault, "") << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Of, FullDiskWithoutReservation, ::testing::ValuesIn(kDisks),
                         [](const ::testing::TestParamInfo<Disk>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace zelkor::reliability
