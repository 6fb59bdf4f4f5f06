// A fault while the window is being set up ends the program with one line saying the window
// could not be provided, and status 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

TEST(StartUpFault, AFaultInTheRenderersStartUpEndsWithStatus1AndOneLine) {
  XServer x;
  // AddressSanitizer wants its own library first; the preloaded one faults before it matters.
  const char* asan = std::getenv("ASAN_OPTIONS");
  Launch launch;
  launch.environment = {
      "LD_PRELOAD=" ZELKOR_FAULT_AT_START_SHIM,
      std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0"};
  ZelkorRun run(x, launch);
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 1);
  const std::string err = run.error_output();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("zelkor: cannot show the window: Segmentation fault"), std::string::npos)
      << err;
}

}  // namespace
}  // namespace zelkor::e2e
