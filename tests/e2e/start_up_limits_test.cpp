// The real program under limits on threads, memory and stack: it never crashes. Either its
// window comes up (and SIGTERM ends it with status 0, even where the window is stuck), or it
// ends with status 1 and one line saying the window could not be provided.
// The limits on threads hold only for a user other than root: as root the tests run the
// program as a user of its own, and skip otherwise.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

// A user id no other process has, so that a thread limit counts this program alone.
std::vector<std::string> as_another_user() {
  const std::string id = std::to_string(200000 + getpid() % 100000);
  return {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
}

Launch with_limit(std::vector<std::string> before, const std::string& limit) {
  Launch launch;
  launch.command = std::move(before);
  launch.command.insert(launch.command.end(), {"prlimit", limit, "--"});
  return launch;
}

std::size_t lines_in(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A sanitizer reserves far more address space and stack than these limits leave, and
// ThreadSanitizer starts a thread of its own before the program runs: under either, the
// limits test the sanitizer, not the program.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

std::size_t lines_of_the_program(const std::string& text) {
  std::size_t lines = text.rfind("zelkor: ", 0) == 0 ? 1 : 0;
  for (std::size_t at = text.find("\nzelkor: "); at != std::string::npos;
       at = text.find("\nzelkor: ", at + 1)) {
    ++lines;
  }
  return lines;
}

bool window_came_up(ZelkorRun& run) {
  try {
    run.window();
    return true;
  } catch (const std::runtime_error&) {
    return false;  // ended first, or no window within the deadline
  }
}

TEST(ThreadLimit, OneThreadEndsWithStatus1AndALineSayingSo) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer build cannot start under these limits";
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the program as another user";
  XServer x;
  ZelkorRun run(x, with_limit(as_another_user(), "--nproc=1"));
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 1);
  const std::string err = run.error_output();
  EXPECT_EQ(lines_in(err), 1u) << err;
  EXPECT_NE(err.find("zelkor: cannot show the window: cannot start a thread"), std::string::npos)
      << err;
}

struct Limit {
  const char* name;
  const char* option;
  bool as_another_user;
};

void PrintTo(const Limit& limit, std::ostream* out) {
  *out << limit.name;
}

class StartUpUnderALimit : public ::testing::TestWithParam<Limit> {};

TEST_P(StartUpUnderALimit, NeverCrashes) {
  if (kSanitized) GTEST_SKIP() << "a sanitizer build cannot start under these limits";
  if (GetParam().as_another_user && geteuid() != 0) {
    GTEST_SKIP() << "needs root, to run the program as another user";
  }
  XServer x;
  ZelkorRun run(
      x, with_limit(GetParam().as_another_user ? as_another_user() : std::vector<std::string>{},
                    GetParam().option));
  // A window may show before the start-up is over; the stop may come first then.
  const bool stopped = window_came_up(run);
  if (stopped) run.send_signal(SIGTERM);
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << (stopped ? "SIGTERM did not end the program"
                                              : "neither a window nor an end");
  const std::string err = run.error_output();
  if (stopped && *status == 0) {
    EXPECT_EQ(err, "");
    return;
  }
  EXPECT_EQ(*status, 1);
  // The graphics library may say first, in lines of its own, what it could not load.
  EXPECT_EQ(lines_of_the_program(err), 1u) << err;
  EXPECT_NE(err.find("zelkor: cannot show the window: "), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, StartUpUnderALimit,
    ::testing::Values(Limit{"Stack64KiB", "--stack=65536", false},
                      Limit{"AddressSpace300MB", "--as=300000000", false},
                      Limit{"AddressSpace400MB", "--as=409600000", false},
                      // Too few threads for the renderer: the window comes up stuck.
                      Limit{"ThreeThreads", "--nproc=3", true}),
    [](const ::testing::TestParamInfo<Limit>& limit) { return std::string(limit.param.name); });

}  // namespace
}  // namespace zelkor::e2e
