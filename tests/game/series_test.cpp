// Whole series of every game type on the headless backend, up to the totals.

#include <gtest/gtest.h>

#include <string>

#include "flow_keys.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "watching_backend.h"

namespace zelkor {
namespace {

using testing::series_start;

TEST(Series, EveryGameTypePlaysItsSeriesToTheTotals) {
  for (const testing::GameTypeCase& c : testing::kEveryGameType) {
    SCOPED_TRACE(c.name);
    testing::HeadlessConsole run;
    testing::WatchingBackend watch(run);
    watch.player = testing::first_free_square;
    run.type(series_start("7", "5") + c.options);
    EXPECT_EQ(run.run(), console::HeadlessRunEnded::Why::ScriptEnded);
    EXPECT_EQ(state.games_played, 7);
    EXPECT_EQ(state.games_to_play, 0);
    EXPECT_EQ(state.x_wins + state.o_wins + state.draws, 7);
    EXPECT_EQ(run.row(29), " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ?") << run.screen();
    const std::string totals = run.row(24);
    EXPECT_EQ(totals.find(" WINS! (O) = "), 0u) << totals;
    EXPECT_NE(totals.find("  GAMES PLAYED = 7"), std::string::npos) << totals;
    // Every pause of the series was play_speed long, but the credits.
    for (std::size_t i = 1; i < run.backend.counted_waits.size(); ++i) {
      EXPECT_EQ(run.backend.counted_waits[i], 5u);
    }
  }
}

}  // namespace
}  // namespace zelkor
