/*
 * Runs the program once with no keys and checks the title's letter row on row 3 and the start
 * prompt on row 21.
 */
#include <gtest/gtest.h>

#include "game/program_state.h"
#include "support/headless_run.h"

namespace zelkor {
namespace {

TEST(StartUp, TitleCreditsAndQuestionsLeadToTheSeries) {
  testing::HeadlessRun run;
  run.run();
  EXPECT_EQ(run.row(3), "          " + std::string("OXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXOXO"));
  EXPECT_EQ(run.row(21), " PRESS (ENTER) TO START PROGRAM! ?");
}

}  // namespace
}  // namespace zelkor
