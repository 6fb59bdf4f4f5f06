// The flow with the learning store: what a win teaches ZELKOR, across games and restarts.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow_keys.h"
#include "game/flow.h"
#include "learning/learning_store.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "watching_backend.h"

namespace zelkor {
namespace {

using testing::answers;
using testing::series_start;

int lines_in(const char* file) {
  std::ifstream in(file, std::ios::binary);
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

TEST(LearningFlow, ZelkorReplaysWhatAWinTaughtItAfterARestart) {
  testing::HeadlessConsole run;
  testing::WatchingBackend watch(run);
  // A type 4 game won by X with E, C, G; then, typed after the restart (which discards keys
  // typed ahead), a new series of type 1 with ZELKOR(X) first.
  run.type(series_start("1") + answers({"4", "x", "e", "a", "c", "b", "g", ""}));
  watch.keys_after_script = series_start("1") + answers({"1", "x"});
  run.run();
  EXPECT_EQ(lines_in(kXLearningFileName), 7);
  EXPECT_EQ(lines_in(kOLearningFileName), 7);
  // The empty game was followed by E in the won game: ZELKOR(X) opens there, not on A.
  EXPECT_EQ(state.game_so_far, "EX################");
  EXPECT_EQ(state.x_tally[4], 11);
  EXPECT_EQ(run.row(22), " HUMAN(O) MOVE! ENTER THE LETTER (A - I) FOR YOUR MOVE!  ?");
}

TEST(LearningFlow, TotalIsTheRecordCountOfTheOFile) {
  testing::HeadlessConsole run;
  // O wins the first game on A B C (X first); X wins the second on D E F (O first).
  run.type(series_start("2") +
           answers({"4", "x", "d", "a", "e", "b", "i", "c", "a", "d", "b", "e", "h", "f"}));
  run.run();
  EXPECT_EQ(state.o_wins, 1);
  EXPECT_EQ(state.x_wins, 1);
  EXPECT_EQ(lines_in(kOLearningFileName), 14);
  std::ofstream(kXLearningFileName, std::ios::app) << "\"##################\",\"A\",1,5\r\n";
  state.learning_data_total = 0;
  run.run([] { series_end(); });
  EXPECT_EQ(state.learning_data_total, 14) << "the O file, not the X file";
}

TEST(LearningFlow, EachZelkorReadsItsOwnFile) {
  std::ofstream(kXLearningFileName, std::ios::binary) << "\"##################\",\"I\",3,1\r\n";
  std::ofstream(kOLearningFileName, std::ios::binary) << "\"##################\",\"E\",3,1\r\n"
                                                      << "\"IX################\",\"C\",3,1\r\n";
  testing::HeadlessConsole run;
  state.game_type = 2;
  state.play_speed = 1;
  reset_game();
  run.run([] { zelkor_o_turn(); });
  EXPECT_EQ(state.game_so_far, "EO################");
  reset_game();
  run.run([] {
    zelkor_x_turn();
    zelkor_o_turn();
  });
  // O matched the game as played after X on I.
  EXPECT_EQ(state.game_so_far, "IXCO##############");
}

TEST(LearningFlow, RandomGamesTeachNothingWhenDeclined) {
  for (const char* answer : {"n", "N", "y"}) {
    SCOPED_TRACE(answer);
    std::filesystem::remove(kXLearningFileName);
    std::filesystem::remove(kOLearningFileName);
    testing::HeadlessConsole run;
    run.type(series_start("3") + answers({"3", answer}));
    run.run();
    EXPECT_EQ(state.games_played, 3);
    const bool learns = std::string(answer) == "y";
    const bool any_win = state.x_wins + state.o_wins > 0;
    ASSERT_TRUE(any_win) << "three random games without a win";
    EXPECT_EQ(lines_in(kXLearningFileName) > 0, learns);
    EXPECT_EQ(lines_in(kOLearningFileName) > 0, learns);
  }
}

TEST(LearningFlow, LearningPlusOpensEveryFifthGameOfARunOfDrawsAtRandom) {
  testing::HeadlessConsole run;
  testing::WatchingBackend watch(run);
  // What the second mover's pause of each game shows of its first move.
  struct FirstMove {
    Int16 draw_streak;
    Int64 tally_sum;  // of the first mover's tallies: 0 when it read no file
    Int16 random_pick;
    Text square;
  };
  std::vector<FirstMove> games;
  Int16 streak_before = 0;  // draws in a row before the game, counted here from the results
  int draws_in_a_row = 0;
  watch.at_wait = [&] {
    const bool result = state.x_won || state.o_won || state.board_full;
    if (!result && state.move_count == 1) {
      const auto& tally = state.move_entry[0][1] == 'X' ? state.x_tally : state.o_tally;
      Int64 sum = 0;
      for (Int64 t : tally) sum += t;
      games.push_back({state.draw_streak, sum, state.random_pick, state.square_of_move[0]});
      EXPECT_EQ(state.draw_streak, streak_before) << "game " << games.size();
    }
    if (result) {
      draws_in_a_row = state.x_won || state.o_won ? 0 : draws_in_a_row + 1;
      streak_before = static_cast<Int16>(draws_in_a_row % 5);
    }
  };
  run.type(series_start("40") + answers({"2", "y"}));
  run.run();
  ASSERT_EQ(games.size(), 40u);
  int random_openings = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    if (games[g].draw_streak != 4) continue;
    ++random_openings;
    EXPECT_EQ(games[g].tally_sum, 0) << "game " << g + 1 << " read its learning file";
    ASSERT_GE(games[g].random_pick, 1);
    ASSERT_LE(games[g].random_pick, 9);
    EXPECT_EQ(games[g].square, kSquareLetters[games[g].random_pick - 1]);
  }
  EXPECT_GT(random_openings, 0) << "no run of four draws in the series";
  // Learned openings do read: once wins have taught the empty game, some first mover finds it.
  int learned_openings = 0;
  for (const FirstMove& game : games)
    learned_openings += game.draw_streak != 4 && game.tally_sum > 0;
  EXPECT_GT(learned_openings, 0);
}

}  // namespace
}  // namespace zelkor
