// A stop ends the process even when the program thread is held in a system call and never
// reaches its next checkpoint: a window close, SIGINT and SIGTERM.

#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <ostream>
#include <string>

#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

struct Stop {
  const char* name;
  std::function<void(ZelkorRun&)> request;
};

void PrintTo(const Stop& stop, std::ostream* out) {
  *out << stop.name;
}

class ProgramThreadInASystemCall : public ::testing::TestWithParam<Stop> {
 protected:
  XServer x;
  ZelkorRun run{x, [] {
                  Launch launch;
                  launch.binary = ZELKOR_BLOCKED_PROGRAM;
                  return launch;
                }()};
};

TEST_P(ProgramThreadInASystemCall, AStopEndsTheProcessWithStatus0) {
  run.wait_for_text(1, "WAITING IN READ");
  GetParam().request(run);
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(run.error_output(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ProgramThreadInASystemCall,
    ::testing::Values(Stop{"WindowClose", [](ZelkorRun& r) { r.close_window(); }},
                      Stop{"Sigterm", [](ZelkorRun& r) { r.send_signal(SIGTERM); }},
                      Stop{"Sigint", [](ZelkorRun& r) { r.send_signal(SIGINT); }}),
    [](const ::testing::TestParamInfo<Stop>& stop) { return std::string(stop.param.name); });

}  // namespace
}  // namespace zelkor::e2e
