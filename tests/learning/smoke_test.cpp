/*
 * Pins the names of the X and O learning files.
 */
#include <gtest/gtest.h>

#include "learning/learning_store.h"

namespace zelkor {
namespace {

TEST(LearningStore, FileNames) {
  EXPECT_STREQ(kXLearningFileName, "PELMORIQDATA1.TXT");
  EXPECT_STREQ(kOLearningFileName, "PELMORIQDATA2.TXT");
}

}  // namespace
}  // namespace zelkor
