// The ZELKOR turns: status line and pause, the end tests, the tally choice, the LEARNING +
// random first move and the hand-over.

#include <gtest/gtest.h>

#include <string>

#include "console/clock.h"
#include "console/random.h"
#include "game/flow.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "watching_backend.h"

namespace zelkor {
namespace {

// Each test starts from reset_game with play_speed 3. The first test expects a single counted wait
// of exactly 3, the value set here.
class ZelkorTurn : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game();
    state.play_speed = 3;
  }
  // Runs one turn block inside the headless console and returns the Block it names next. start_up
  // is only the starting value, and it is returned if the run ends before the block returns.
  Block turn(Block (*block)()) {
    Block next = Block::start_up;
    run.run([&] { next = block(); });
    return next;
  }
  testing::HeadlessConsole run;
  // Declared after run, so run is built first and the watcher can be attached to it.
  testing::WatchingBackend watch{run};
};

// O already holds A (square[0]) and no tallies are set, so X takes B, the first free square. The
// GMS figure reads games_played + 1: 0 after reset_game shows 1, and 4 in the next test shows 5.
TEST_F(ZelkorTurn, ThinksOncePausedThenTakesTheFirstFreeSquareWithoutLearning) {
  state.game_type = 1;
  state.square[0] = "O";
  EXPECT_EQ(turn(zelkor_x_turn), Block::human_o_turn);
  EXPECT_EQ(run.backend.counted_waits, std::vector<std::uint64_t>{3});
  ASSERT_EQ(watch.pages.size(), 1u);
  EXPECT_EQ(watch.pages[0].row_text(1),
            " ZELKOR(X) THINKING!........................................GMS( 1 )");
  EXPECT_EQ(state.square[1], "X");
  EXPECT_EQ(state.zelkor_x_moved, 1);
}

// O's highest tally is 9 at index 4, so O takes E. X's is 9 at index 1, so X takes B. Each pick
// threshold is the winning tally minus one (9 - 1 = 8). game_so_far stores a letter and a mark per
// move, padded with '#' to 18 bytes.
TEST_F(ZelkorTurn, ChoosesFromItsOwnTallies) {
  state.game_type = 2;
  state.games_played = 4;
  state.x_tally = {0, 9, 0, 0, 1, 0, 0, 0, 0};
  state.o_tally = {0, 5, 0, 0, 9, 0, 0, 0, 0};
  EXPECT_EQ(turn(zelkor_o_turn), Block::zelkor_x_turn);
  EXPECT_EQ(watch.pages.at(0).row_text(1),
            " ZELKOR(O) THINKING!........................................GMS( 5 )");
  EXPECT_EQ(state.square[4], "O");
  EXPECT_EQ(state.o_pick_threshold, 8);
  EXPECT_EQ(turn(zelkor_x_turn), Block::zelkor_o_turn);
  EXPECT_EQ(state.square[1], "X");
  EXPECT_EQ(state.x_pick_threshold, 8);
  EXPECT_EQ(state.game_so_far, "EOBX##############");
}

// From the empty board, X's turn hands over by game type: 1 to the human O, 2 to ZELKOR O, 3 to
// random O. It counts one move in each case.
TEST_F(ZelkorTurn, HandsOverByGameType) {
  const struct {
    Int16 game_type;
    Block next;
  } cases[] = {{1, Block::human_o_turn}, {2, Block::zelkor_o_turn}, {3, Block::random_o_turn}};
  for (const auto& c : cases) {
    reset_game();
    state.game_type = c.game_type;
    EXPECT_EQ(turn(zelkor_x_turn), c.next);
    EXPECT_EQ(state.move_count, 1);
  }
}

TEST_F(ZelkorTurn, FindsTheGameOverWithoutPrintingWaitingOrReading) {
  for (Int16 ProgramState::*flag :
       {&ProgramState::x_won, &ProgramState::o_won, &ProgramState::board_full}) {
    for (Block (*block)() : {zelkor_x_turn, zelkor_o_turn}) {
      reset_game();
      state.game_type = 2;
      state.*flag = 1;
      // reset_game does not clear the backend's waits, so they are cleared here and each case sees
      // only its own turn's waits.
      run.backend.counted_waits.clear();
      EXPECT_EQ(turn(block), Block::game_over);
      EXPECT_TRUE(run.backend.counted_waits.empty());
      EXPECT_EQ(run.page().row_text(1), "");
    }
  }
}

// The random first move as the rules give it, from the generator as it stands.
std::int16_t model_random_first_move() {
  // Saves the generator state and restores it at the end, so the model leaves the generator as the
  // turn under test will find it.
  const std::uint32_t saved = console::random_state;
  std::int16_t pick = 10;
  while (pick == 10) {
    console::seed_random(console::read_timer());
    pick = console::random_pick_of(console::next_random(), 10);
  }
  console::random_state = saved;
  return pick;
}

// LEARNING+ needs all four conditions: answer y or Y, game type 2, a draw streak of 4, and no move
// yet. The tally of 50 on A would choose A, so readings whose modelled pick is 1 are skipped
// because they could not tell the two apart. The loop stops after three usable readings.
TEST_F(ZelkorTurn, LearningPlusPlaysTheFirstMoveOfTheFifthDrawnGameAtRandom) {
  // The tallies would pick A; find clock readings whose random move is another square.
  int tried = 0;
  for (int second = 0; second < 200 && tried < 3; ++second) {
    reset_game();
    state.game_type = 2;
    state.learning_plus_answer = second % 2 ? "y" : "Y";
    state.draw_streak = 4;
    state.x_tally = {50, 0, 0, 0, 0, 0, 0, 0, 0};
    // A different clock start on each pass gives each case its own seed from read_timer.
    run.backend.manual_clock.start_seconds = 5000.0 + second;
    const std::int16_t pick = model_random_first_move();
    if (pick == 1) continue;
    ++tried;
    EXPECT_EQ(turn(zelkor_x_turn), Block::zelkor_o_turn);
    EXPECT_EQ(state.move_count, 1);
    EXPECT_EQ(state.random_pick, pick);
    // For example, a pick of 3 maps to 'A' + 2, which is "C".
    EXPECT_EQ(state.square_of_move[0], std::string(1, static_cast<char>('A' + pick - 1)));
    EXPECT_EQ(state.x_pick_threshold, 0) << "no countdown";
  }
  EXPECT_EQ(tried, 3);
}

TEST_F(ZelkorTurn, TalliesDecideUnlessAllFourLearningPlusConditionsHold) {
  const struct {
    const char* answer;
    Int16 game_type;
    Int16 streak;
    bool after_first_move;
  } cases[] = {
      {"n", 2, 4, false}, {"N", 2, 4, false}, {"yes", 2, 4, false}, {"y", 1, 4, false},
      {"y", 3, 4, false}, {"y", 2, 3, false}, {"y", 2, 0, false},   {"Y", 2, 4, true},
  };
  for (const auto& c : cases) {
    reset_game();
    state.learning_plus_answer = c.answer;
    state.game_type = c.game_type;
    state.draw_streak = c.streak;
    if (c.after_first_move) {
      state.square[0] = "O";
      state.move_count = 1;
    }
    state.x_tally = {0, 0, 0, 0, 0, 0, 0, 0, 7};
    turn(zelkor_x_turn);
    EXPECT_EQ(state.square[8], "X") << c.answer << " type " << c.game_type;
    EXPECT_EQ(state.x_pick_threshold, 6);
  }
}

}  // namespace
}  // namespace zelkor
