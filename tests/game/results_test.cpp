// game_over and series_end: the counts, the result lines, the totals and the final answer.

#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "flow_keys.h"
#include "game/flow.h"
#include "state/program_state.h"
#include "support/headless_console.h"
#include "watching_backend.h"

namespace zelkor {
namespace {

using testing::answers;
using testing::series_start;

// Each result line is 79 characters, which CountsShowsAndPausesOnce checks.
const std::string kDrawLine =
    "....ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW! ITS A DRAW!....";
const std::string kXLine =
    "(X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS! (X) WINS!";
const std::string kOLine =
    "(O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS! (O) WINS!";

// Play speed 9 makes the single pause of game_over 9 passes; 100 games to play keep a series going
// through many finishes.
class GameOver : public ::testing::Test {
 protected:
  void SetUp() override {
    state.play_speed = 9;
    state.games_to_play = 100;
  }
  // One finished game: 'X' or 'O' for a win, 'D' for a draw (a full board).
  Block finish(char result) {
    reset_game();
    state.x_won = result == 'X';
    state.o_won = result == 'O';
    state.board_full = result == 'D' || result == 'B';
    Block next = Block::start_up;
    run.run([&] {
      // The screen is cleared first so the result line is row 1 of the page kept at the pause.
      console::clear_screen();
      next = game_over();
    });
    return next;
  }
  testing::HeadlessConsole run;
  testing::WatchingBackend watch{run};
};

TEST_F(GameOver, CountsShowsAndPausesOnce) {
  // Each case pairs a result with the line it must show and the counter it must raise by one.
  const struct {
    char result;
    const std::string& line;
    Int64 ProgramState::*count;
  } cases[] = {{'X', kXLine, &ProgramState::x_wins},
               {'O', kOLine, &ProgramState::o_wins},
               {'D', kDrawLine, &ProgramState::draws},
               {'B', kXLine, &ProgramState::x_wins}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // The whole state is copied so that every count can be compared with its value before the
    // game.
    const ProgramState before = state;
    watch.pages.clear();
    run.backend.counted_waits.clear();
    // 'B' is a ninth move that completed X's line: a win, not a draw.
    if (c.result == 'B') {
      reset_game();
      state.x_won = 1;
      state.board_full = 1;
      run.run([] {
        console::clear_screen();
        game_over();
      });
    } else {
      finish(c.result);
    }
    EXPECT_EQ(state.*c.count, before.*c.count + 1);
    EXPECT_EQ(state.x_wins + state.o_wins + state.draws,
              before.x_wins + before.o_wins + before.draws + 1);
    EXPECT_EQ(state.games_played, before.games_played + 1);
    EXPECT_EQ(state.games_to_play, before.games_to_play - 1);
    // One pause only, of play_speed passes.
    EXPECT_EQ(run.backend.counted_waits, std::vector<std::uint64_t>{9});
    EXPECT_EQ(watch.pages.at(0).row_text(1), c.line);
    EXPECT_EQ(c.line.size(), 79u);
  }
}

// Draws raise the streak up to 4 and a fifth draw sets it back to 0; any win also sets it to 0.
// Ten draws climb to 4, drop to 0, climb to 4 again and end on 0; "XDD" ends on 2.
TEST_F(GameOver, DrawStreakRunsToFourThenStartsAgain) {
  const struct {
    const char* results;
    Int16 streak;
  } cases[] = {{"DDDD", 4}, {"DDDDD", 0},      {"DDDDDD", 1}, {"DDDX", 0},
               {"DDDO", 0}, {"DDDDDDDDDD", 0}, {"XDD", 2}};
  for (const auto& c : cases) {
    // Only the streak is reset between cases; the other counts keep growing, which these checks
    // ignore.
    state.draw_streak = 0;
    for (const char* r = c.results; *r; ++r) finish(*r);
    EXPECT_EQ(state.draw_streak, c.streak) << c.results;
  }
}

// With 2 left, the first finish leaves 1 and leads to new_game; the second reaches 0 and leads to
// series_end.
TEST_F(GameOver, NextGameWhileGamesRemain) {
  state.games_to_play = 2;
  EXPECT_EQ(finish('X'), Block::new_game);
  EXPECT_EQ(finish('D'), Block::series_end);
  EXPECT_EQ(state.games_to_play, 0);
}

TEST(SeriesEnd, TotalsAndTheFinalPrompt) {
  testing::HeadlessConsole run;
  state.o_wins = 3;
  state.x_wins = 2;
  state.draws = 1;
  state.games_played = 6;
  run.run([] {
    // 22 blank lines after setting the mode leave the cursor on row 23.
    console::set_screen_mode(11);
    // The cursor on row 23, as under a board and its result line.
    for (int i = 0; i < 22; ++i) console::blank_line();
    series_end();
  });
  const std::string totals = " WINS! (O) = 3   WINS! (X) = 2   DRAWS = 1   GAMES PLAYED = 6 ";
  EXPECT_EQ(totals.size(), 62u);
  EXPECT_EQ(run.row(23), "");
  // The totals string is 62 characters; row 24 is compared without its last one, the trailing
  // space.
  EXPECT_EQ(run.row(24), totals.substr(0, 61));
  EXPECT_EQ(run.row(25), "");
  EXPECT_EQ(run.row(26), " LEARNING DATA TOTAL =  0");
  EXPECT_EQ(run.row(27), "");
  EXPECT_EQ(run.row(28), "");
  EXPECT_EQ(run.row(29), " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ?");
}

// Only exactly "Q" or "q" ends the run; "QUIT", an empty answer and " Q" all start the program
// again.
TEST(SeriesEnd, OnlyQOrLowerQEndsTheProgram) {
  const struct {
    const char* answer;
    bool ends;
  } cases[] = {{"Q", true}, {"q", true}, {"QUIT", false}, {"", false}, {" Q", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    testing::HeadlessConsole run;
    testing::WatchingBackend watch(run);
    // "k" is typed only once the script is used up, which on a restart is at the title prompt.
    watch.keys_after_script = "k";
    // A type 4 game won by O: O on A B C.
    run.type(series_start("1", "2") + answers({"4", "o", "a", "d", "b", "e", "c", c.answer}));
    const auto why = run.run();
    if (c.ends) {
      // Quitting parks the program thread after "Press any key to continue" on row 30.
      EXPECT_EQ(why, console::HeadlessRunEnded::Why::Parked);
      EXPECT_EQ(run.row(30), "Press any key to continue");
      EXPECT_EQ(run.row(28),
                " PRESS (ENTER) FOR A NEW GAME OR (Q) TO QUIT! ? " + std::string(c.answer));
      EXPECT_EQ(run.row(21), kOLine) << "the line end of the entry scrolled once";
      EXPECT_EQ(state.o_wins, 1);
    } else {
      // Started again at the title with every variable cleared; "k" is typed at its prompt.
      EXPECT_EQ(why, console::HeadlessRunEnded::Why::ScriptEnded);
      EXPECT_EQ(run.row(21), " PRESS (ENTER) TO START PROGRAM! ? k");
      EXPECT_EQ(run.page().rows(), 30);
      EXPECT_EQ(state.start_answer, "");
      EXPECT_EQ(state.o_wins, 0);
      EXPECT_EQ(state.games_played, 0);
      EXPECT_EQ(state.game_type, 0);
      EXPECT_EQ(state.play_speed, 0);
      EXPECT_EQ(state.quit_answer, "");
      // The three window steps run again on the restart.
      EXPECT_EQ(run.backend.window_calls,
                (std::vector<std::string>{"hide", "show", "centre", "hide", "show", "centre"}));
    }
  }
}

}  // namespace
}  // namespace zelkor
