// The counted wait: exactly play_speed passes, each with the checkpoint, so a stop or a pause
// is honoured at the next pass and the count goes on after a pause where it stood.

#include "game/pacing.h"

#include <gtest/gtest.h>

#include "console/lifetime.h"
#include "state/program_state.h"
#include "support/headless_console.h"

namespace zelkor {
namespace {

using console::HeadlessRunEnded;

TEST(CountedWait, MakesExactlyPlaySpeedPasses) {
  // Lengths around the groups an unrolled loop counts in, and none for a speed below 1.
  const struct {
    Int64 speed;
    Int64 passes;
  } cases[] = {{-3, 0}, {0, 0}, {1, 1}, {7, 7}, {8, 8}, {9, 9}, {17, 17}, {1000, 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    testing::HeadlessConsole run;
    state.play_speed = c.speed;
    wait_play_delay();
    EXPECT_EQ(state.delay_counter, c.passes + 1);
    EXPECT_EQ(state.play_speed, c.speed);
  }
}

TEST(CountedWait, StopRequestEndsTheWaitAtItsFirstPass) {
  testing::HeadlessConsole run;
  state.play_speed = 1000;
  console::request_stop();
  EXPECT_EQ(run.run([] { wait_play_delay(); }), HeadlessRunEnded::Why::Parked);
  EXPECT_EQ(state.delay_counter, 1);
}

TEST(CountedWait, PauseHoldsTheWaitUntilAKeyThenTheCountGoesOn) {
  testing::HeadlessConsole run;
  run.type("p");
  state.play_speed = 50;
  console::request_pause();
  EXPECT_EQ(run.run([] { wait_play_delay(); }), HeadlessRunEnded::Why::ScriptEnded);
  EXPECT_FALSE(console::pause_requested());
  EXPECT_TRUE(run.backend.script.empty());  // the key ended the pause
  EXPECT_EQ(state.delay_counter, 51);
}

}  // namespace
}  // namespace zelkor
