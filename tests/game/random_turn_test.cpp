// The random player: its status line, its two pauses and its draws.

#include <gtest/gtest.h>

#include <string>

#include "game/flow.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "watching_backend.h"

namespace zelkor {
namespace {

// Every test starts from reset_game with game type 3 and play speed 7, so each counted wait the
// random player makes is expected to be 7 passes long.
class RandomTurn : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game();
    state.game_type = 3;
    state.play_speed = 7;
  }
  testing::HeadlessConsole run;
  // Declared after run so that run.backend already exists when the watcher takes it as its inner
  // backend; the watcher's destructor puts that backend back.
  testing::WatchingBackend waits{run};
};

TEST_F(RandomTurn, ShowsItsLineAndPausesTwiceBeforeItsMove) {
  state.games_played = 11;
  Block next = Block::game_over;
  // next starts as game_over so that only random_o_turn's return value can make it zelkor_x_turn.
  run.run([&] { next = random_o_turn(); });
  EXPECT_EQ(next, Block::zelkor_x_turn);
  EXPECT_EQ(state.move_count, 1);
  EXPECT_EQ(state.random_o_moved, 1);
  EXPECT_EQ(run.backend.counted_waits, (std::vector<std::uint64_t>{7, 7}));
  ASSERT_EQ(waits.pages.size(), 2u);
  // The status line shows games_played plus one: 11 played gives GMS( 12 ).
  EXPECT_EQ(waits.pages[0].row_text(1),
            " RANDOM(O) THINKING!........................................GMS( 12 )");
  EXPECT_EQ(
      std::string(" RANDOM(O) THINKING!........................................GMS( 1 )").size(),
      68u);
}

// The other squares are set once, outside the loop; each pass clears H again and only the manual
// clock's start changes, and every pass must still end with O on H.
TEST_F(RandomTurn, DrawsUntilItHitsTheLastFreeSquare) {
  // Every square but H taken, and no line, not even with O on H; most draws name a taken
  // square or 10 first.
  for (const char* mark_square : {"AX", "BX", "CO", "DO", "EO", "FX", "GX", "IO"}) {
    // "AX" puts "X" on index 'A' - 'A', which is 0.
    state.square[mark_square[0] - 'A'] = std::string(1, mark_square[1]);
  }
  state.move_count = 8;
  for (int start = 0; start < 20; ++start) {
    // The previous pass filled H and set board_full, so both are undone before the next draw.
    state.square[7] = "";
    state.move_count = 8;
    state.board_full = 0;
    run.backend.manual_clock.start_seconds = 1000.0 + start;
    Block next = Block::game_over;
    run.run([&] { next = random_o_turn(); });
    EXPECT_EQ(next, Block::zelkor_x_turn);
    EXPECT_EQ(state.square[7], "O");
    EXPECT_EQ(state.chosen_square, "H");
    // random_pick counts squares from 1, so H, at index 7, is pick 8.
    EXPECT_EQ(state.random_pick, 8);
    EXPECT_EQ(state.move_count, 9) << "exactly one move";
    EXPECT_EQ(state.board_full, 1);
    EXPECT_EQ(state.o_won, 0);
  }
}

// Each of the three end flags alone makes random_o_turn return game_over with no move and no
// pause.
TEST_F(RandomTurn, FindsTheGameOverWithoutPrintingOrWaiting) {
  for (Int16 ProgramState::*flag :
       {&ProgramState::x_won, &ProgramState::o_won, &ProgramState::board_full}) {
    reset_game();
    state.game_type = 3;
    state.*flag = 1;
    // The backend outlives the loop, so waits from the previous flag are cleared first.
    run.backend.counted_waits.clear();
    Block next = Block::zelkor_x_turn;
    run.run([&] { next = random_o_turn(); });
    EXPECT_EQ(next, Block::game_over);
    EXPECT_TRUE(run.backend.counted_waits.empty());
    EXPECT_EQ(state.move_count, 0);
  }
}

}  // namespace
}  // namespace zelkor
