// Faults of the file system and of rights, met by a whole series on the headless backend (the
// self-play driver in its faults mode): a full disk, a file size limit, I/O errors injected into
// writes and reads, a read-only learning file, a folder named like a learning file and a learning
// file that cannot be opened. Each must show its error in the error box; Yes goes on and the series
// runs to its end; No ends the program with status 0; no line already in a file is lost or
// changed, and no line is cut. The learning files are append-only (chattr +a) meanwhile.
// Needs root (a private tmpfs, chattr, setpriv to another user, strace); skipped otherwise.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "reliability/append_only.h"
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

constexpr int kGames = 30;

const std::string kSeed =
    "\"EXAOCXBO##########\",\"G\",17,1\r\n"
    "\"AXDOBXEO##########\",\"C\",17,1\r\n"
    "\"##################\",\"A\",11,1\r\n";

using Command = std::vector<std::string>;

struct Fault {
  const char* name;
  const char* tool;  // needed in PATH
  // Prepares the folder holding the seeded learning files.
  void (*prepare)(const std::string& folder);
  // The command that runs the driver under the fault.
  Command (*wrap)(const std::string& folder, const Command& driver);
  // Where the learning files are to be checked, inside the folder.
  const char* results;
  std::set<int> errors;  // the error numbers its boxes may show
  int boxes;             // how many boxes a whole series shows, or 0: at least one
  bool x_unchanged;      // the X learning file keeps its seed
};

Command joined(Command head, const Command& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

Command as_nobody(const Command& driver) {
  return joined({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}, driver);
}

void nothing(const std::string&) {}

// A small file system of its own, full but for the room left in the pages the two learning
// files already hold; the driver plays in it and the files are copied out for the checks.
Command on_a_full_disk(const std::string&, const Command& driver) {
  const std::string script =
      "set -e; mkdir -p disk after; mount -t tmpfs -o size=256k tmpfs disk; "
      "cp " +
      kXFile + " " + kOFile +
      " disk/; cd disk; "
      "chattr +a " +
      kXFile + " " + kOFile +
      " 2>/dev/null || true; "
      "cat /dev/zero >FILLER 2>/dev/null || true; "
      "set +e; \"$@\"; status=$?; cp " +
      kXFile + " " + kOFile + " ../after/; exit $status";
  return joined({"unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh"},
                driver);
}

Command under_a_size_limit(const std::string&, const Command& driver) {
  // Room for about 65 more lines in each file; the driver's report goes through a pipe,
  // which the limit does not bound.
  const std::string limit = "--fsize=" + std::to_string(kSeed.size() + 2000);
  return joined({"sh", "-c", "prlimit " + limit + " \"$@\" | cat", "sh"}, driver);
}

Command injecting(const std::string& folder, const Command& driver, const std::string& call,
                  int when) {
  // The leak check of a sanitizer build needs ptrace, which strace holds.
  const char* options = std::getenv("ASAN_OPTIONS");
  const std::string asan_options =
      "ASAN_OPTIONS=" + std::string(options != nullptr ? options : "") + ":detect_leaks=0";
  return joined(
      {"env", asan_options, "strace", "-f", "-qq", "-o", "/dev/null", "-P", folder + "/" + kXFile,
       "-e", "trace=" + call, "-e", "inject=" + call + ":error=EIO:when=" + std::to_string(when)},
      driver);
}

Command third_write_fails(const std::string& folder, const Command& driver) {
  return injecting(folder, driver, "write", 3);
}

Command second_read_fails(const std::string& folder, const Command& driver) {
  return injecting(folder, driver, "read", 2);
}

Command run_as_root(const std::string&, const Command& driver) {
  return driver;
}

Command run_as_nobody(const std::string&, const Command& driver) {
  return as_nobody(driver);
}

void x_read_only(const std::string& folder) {
  ::chmod((folder + "/" + kXFile).c_str(), 0444);
  ::chmod((folder + "/" + kOFile).c_str(), 0666);
}

void x_unreadable(const std::string& folder) {
  ::chmod((folder + "/" + kXFile).c_str(), 0000);
  ::chmod((folder + "/" + kOFile).c_str(), 0666);
}

void x_a_folder(const std::string& folder) {
  std::filesystem::remove(folder + "/" + kXFile);
  std::filesystem::create_directory(folder + "/" + kXFile);
}

const std::vector<Fault>& faults() {
  static const std::vector<Fault> list = {
      {"full_disk", "unshare", nothing, on_a_full_disk, "after", {75}, 0, false},
      {"file_size_limit", "prlimit", nothing, under_a_size_limit, ".", {75}, 0, false},
      {"write_error", "strace", nothing, third_write_fails, ".", {75}, 1, false},
      {"read_error", "strace", nothing, second_read_fails, ".", {75}, 1, false},
      {"read_only_file", "setpriv", x_read_only, run_as_nobody, ".", {70, 52}, 0, true},
      {"folder_named_like_the_file", nullptr, x_a_folder, run_as_root, ".", {70, 52}, 0, true},
      {"file_that_cannot_be_opened",
       "setpriv",
       x_unreadable,
       run_as_nobody,
       ".",
       {70, 52},
       0,
       true},
  };
  return list;
}

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.name;
}

struct Outcome {
  std::vector<int> errors;  // of the boxes, in order
  std::string end;          // the driver's last line
};

Outcome outcome_of(const std::string& output) {
  Outcome o;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find('\n', start);
    const std::string line = output.substr(start, end - start);
    if (line.rfind("box Unhandled Error #", 0) == 0) {
      o.errors.push_back(std::stoi(line.substr(21)));
    } else if (line.rfind("end ", 0) == 0) {
      o.end = line;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return o;
}

class Faults : public ::testing::TestWithParam<Fault> {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) {
      GTEST_SKIP() << "needs root: a private tmpfs, chattr +a, setpriv to another user, strace";
    }
    const char* tool = GetParam().tool;
    if (tool != nullptr && !have_tool(tool)) GTEST_SKIP() << tool << " is not installed";
    ::chmod(folder.path().c_str(), 0777);
    // Another user must be able to run the driver wherever the build tree lies.
    driver = folder.path() + "/zelkor_selfplay";
    std::filesystem::copy_file(ZELKOR_SELFPLAY, driver);
    write_file(kXFile, kSeed);
    write_file(kOFile, kSeed);
    GetParam().prepare(folder.path());
    std::vector<std::string> files;
    for (const std::string& f : {kXFile, kOFile}) {
      if (std::filesystem::is_regular_file(f)) files.push_back(f);
    }
    guard = std::make_unique<AppendOnly>(files);
  }

  // Runs a series under the fault, the first `yes` boxes answered Yes (-1: all).
  ChildResult series(int yes) {
    const std::string answers = yes < 0 ? "all" : std::to_string(yes);
    const Command driver_command = {
        driver,    "--mode", "faults", "--type", "3", "--games", std::to_string(kGames),
        "--learn", "y",      "--yes",  answers};
    return run_child(GetParam().wrap(folder.path(), driver_command), folder.path());
  }

  // Both files hold what they held before and nothing but whole written lines.
  void expect_files_kept(const std::string& x_before, const std::string& o_before) {
    const std::string at = folder.path() + "/" + GetParam().results + "/";
    const std::string x = contents(at + kXFile);
    const std::string o = contents(at + kOFile);
    if (GetParam().x_unchanged) {
      EXPECT_EQ(x, x_before);
    } else {
      EXPECT_EQ(x.compare(0, x_before.size(), x_before), 0) << "the X file lost a line";
      EXPECT_EQ(testing::check_written_lines(x).fault, "");
    }
    EXPECT_EQ(o.compare(0, o_before.size(), o_before), 0) << "the O file lost a line";
    EXPECT_EQ(testing::check_written_lines(o).fault, "");
  }

  // A folder of that name reads as empty.
  static std::string contents(const std::string& name) {
    return std::filesystem::is_regular_file(name) ? read_file(name) : "";
  }

  testing::TempFolder folder;
  std::string driver;
  std::unique_ptr<AppendOnly> guard;
};

TEST_P(Faults, YesGoesOnNoEndsWithStatus0AndNoLineIsLost) {
  const Fault& fault = GetParam();
  for (const int yes : {-1, 0}) {
    SCOPED_TRACE(yes < 0 ? "every box answered Yes" : "the first box answered No");
    const std::string x_before = contents(kXFile);
    const std::string o_before = contents(kOFile);
    const ChildResult run = series(yes);
    const Outcome outcome = outcome_of(run.output);
    if (outcome.end.empty() && run.errors.find("strace") != std::string::npos) {
      GTEST_SKIP() << "strace cannot trace here: " << run.errors;
    }
    if (outcome.end.empty() && run.errors.find("mount") != std::string::npos) {
      GTEST_SKIP() << "no private tmpfs here: " << run.errors;
    }
    ASSERT_TRUE(run.exited && run.status == 0) << run.errors << run.output;
    ASSERT_FALSE(outcome.errors.empty()) << "the fault showed no error box\n" << run.output;
    for (const int error : outcome.errors) {
      EXPECT_TRUE(fault.errors.count(error) == 1) << "error " << error;
    }
    if (yes < 0) {
      EXPECT_EQ(outcome.end.rfind("end why=quit games_played=" + std::to_string(kGames) + " ", 0),
                0u)
          << outcome.end;
      if (fault.boxes > 0) {
        EXPECT_EQ(outcome.errors.size(), static_cast<std::size_t>(fault.boxes));
      }
    } else {
      EXPECT_EQ(outcome.end.rfind("end why=no ", 0), 0u) << outcome.end;
      EXPECT_EQ(outcome.errors.size(), 1u);
    }
    expect_files_kept(x_before, o_before);
    std::printf("fault %s (%s): %zu error boxes, %s\n", fault.name, yes < 0 ? "Yes" : "No",
                outcome.errors.size(), outcome.end.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Of, Faults, ::testing::ValuesIn(faults()),
                         [](const ::testing::TestParamInfo<Fault>& param_info) {
                           return param_info.param.name;
                         });

}  // namespace
}  // namespace zelkor::reliability
