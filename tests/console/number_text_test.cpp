// The decimal text of a number on the screen and in a file.

#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zelkor::console {
namespace {

// Non-negative values get a leading blank in the screen form where a minus would stand, and the
// file form has no blank. kMin checks the one value whose magnitude has no positive int64.
TEST(NumberText, ScreenFormHasALeadingBlankOrMinusFileFormNoBlank) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    std::int64_t value;
    const char* screen;
    const char* file;
  };
  const Case cases[] = {
      {5, " 5", "5"},
      {0, " 0", "0"},
      {-5, "-5", "-5"},
      {kMax, " 9223372036854775807", "9223372036854775807"},
      {kMin, "-9223372036854775808", "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(int64_to_text(c.value), c.screen);
    EXPECT_EQ(int64_to_file_text(c.value), c.file);
  }
}

}  // namespace
}  // namespace zelkor::console
