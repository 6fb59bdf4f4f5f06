#pragma once

// What every way of stopping the real program must leave: an end of its own, status 0, and
// nothing on stderr.

#include <gtest/gtest.h>

#include "zelkor_run.h"

namespace zelkor::e2e {

inline void expect_status_0(ZelkorRun& run) {
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(run.error_output(), "");
}

}  // namespace zelkor::e2e
