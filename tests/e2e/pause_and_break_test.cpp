// The keys that hold or end the real program from inside its window: Pause holds it until
// the next key, Ctrl+Break and Alt+F4 end it as closing the window does.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "dialogue.h"
#include "exit_checks.h"
#include "learning_files.h"
#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

using namespace std::chrono_literals;

// The game number of a ZELKOR status line (" ZELKOR(X) THINKING!.....GMS( 12 )"), if one is
// on the screen.
std::optional<long> game_counter(const ScreenText& s) {
  static const std::string kMark = "THINKING!";
  static const std::string kCounter = "GMS(";
  for (const std::string& line : s.lines) {
    const std::size_t at = line.find(kCounter);
    if (line.find(kMark) == std::string::npos || at == std::string::npos) continue;
    try {
      return std::stol(line.substr(at + kCounter.size()));
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

std::size_t file_size(const std::string& path) {
  return read_file(path).size();
}

class PauseAndBreak : public ::testing::Test {
 protected:
  // A ZELKOR(O) v ZELKOR(X) series of a million games at play speed 1, LEARNING + (its
  // random first moves make wins, so the learning files grow), under way past game 5.
  void start_self_play() {
    answer_opening_questions(run, "1000000", "1");
    answer(run, 26, kGameTypePrompt, "2");
    answer(run, 28, kLearningPlusPrompt, "Y");
    run.wait_for([&](const ScreenText& s) { return game_counter(s).value_or(0) > 5; },
                 "game 6 of the series");
  }

  // Presses Pause and waits until the window has stood still for `still`; returns the
  // highest game number seen up to then. A program that does not pause keeps drawing new
  // boards and never stands still that long.
  long pause_and_wait_until_still(std::chrono::milliseconds still) {
    run.key("Pause");
    long highest = 0;
    ScreenText last = run.screen();
    auto since = std::chrono::steady_clock::now();
    run.wait_for(
        [&](const ScreenText& s) {
          highest = std::max(highest, game_counter(s).value_or(0));
          const auto now = std::chrono::steady_clock::now();
          if (s.lines != last.lines) {
            last = s;
            since = now;
          }
          return now - since >= still;
        },
        "the window to stand still while paused");
    return highest;
  }

  XServer x;
  ZelkorRun run{x};
};

TEST_F(PauseAndBreak, PauseHoldsASelfPlaySeriesUntilTheNextKey) {
  start_self_play();
  const std::string o_file = run.folder() + "/" + kOLearningFile;
  const long held = pause_and_wait_until_still(1500ms);
  // Held for a second more: no game, no board, no record.
  const ScreenText before = run.screen();
  const std::size_t size_before = file_size(o_file);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(run.screen().lines, before.lines);
  EXPECT_EQ(file_size(o_file), size_before);

  run.key("space");
  run.wait_for([&](const ScreenText& s) { return game_counter(s).value_or(0) > held; },
               "a game after game " + std::to_string(held));
  run.close_window();
  expect_status_0(run);
  EXPECT_GE(whole_record_lines(o_file), 0) << read_file(o_file).substr(0, 2000);
}

TEST_F(PauseAndBreak, PauseAtAQuestionTypesNothingAndNeitherDoesTheKeyThatEndsIt) {
  answer(run, 21, kStartPrompt, "");
  run.wait_for_text(3, kGamesPrompt);
  run.type("12");
  run.key("Pause");
  run.type("3");  // ends the pause
  run.type("4");
  const std::string expected = kGamesPrompt + " 124";
  const ScreenText s = run.wait_for(
      [&](const ScreenText& t) {
        return t.row(3) == expected || t.row(3).size() > expected.size();
      },
      "the entry after the keys");
  EXPECT_EQ(s.row(3), expected);
  EXPECT_EQ(s.cursor_column, static_cast<int>(expected.size()) + 1);
  run.close_window();
  expect_status_0(run);
}

// Every stop ends a paused program at once.
struct StopWhilePaused {
  const char* name;
  std::function<void(ZelkorRun&)> stop;
  friend void PrintTo(const StopWhilePaused& p, std::ostream* out) { *out << p.name; }
};

class PausedThenStopped : public PauseAndBreak,
                          public ::testing::WithParamInterface<StopWhilePaused> {};

TEST_P(PausedThenStopped, EndsWithStatus0AndWholeLines) {
  start_self_play();
  pause_and_wait_until_still(1000ms);
  GetParam().stop(run);
  expect_status_0(run);
  for (const std::string& file : {kXLearningFile, kOLearningFile}) {
    const std::string path = run.folder() + "/" + file;
    EXPECT_GE(whole_record_lines(path), 0) << read_file(path).substr(0, 2000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnyStop, PausedThenStopped,
    ::testing::Values(StopWhilePaused{"WindowClose", [](ZelkorRun& r) { r.close_window(); }},
                      StopWhilePaused{"CtrlBreak", [](ZelkorRun& r) { r.key("ctrl+Pause"); }},
                      StopWhilePaused{"AltF4", [](ZelkorRun& r) { r.key("alt+F4"); }},
                      StopWhilePaused{"Sigint", [](ZelkorRun& r) { r.send_signal(SIGINT); }},
                      StopWhilePaused{"Sigterm", [](ZelkorRun& r) { r.send_signal(SIGTERM); }}),
    [](const ::testing::TestParamInfo<StopWhilePaused>& p) { return std::string(p.param.name); });

// Ctrl+Break and Alt+F4 at the moments a window close is tested at.
enum class Moment { Question, CreditsPause, LongSeries };

struct StopKeyAt {
  const char* keys;
  Moment moment;
  friend void PrintTo(const StopKeyAt& p, std::ostream* out) {
    *out << p.keys << " at moment " << static_cast<int>(p.moment);
  }
};

class StopKey : public PauseAndBreak, public ::testing::WithParamInterface<StopKeyAt> {};

TEST_P(StopKey, EndsWithStatus0AndLeavesOnlyWholeLines) {
  const std::string x_file = run.folder() + "/" + kXLearningFile;
  const std::string o_file = run.folder() + "/" + kOLearningFile;
  switch (GetParam().moment) {
    case Moment::Question:
      run.wait_for_text(21, kStartPrompt);
      run.type("half an answer");
      run.wait_for([](const ScreenText& s) { return s.row(21).ends_with("answer"); }, "the echo");
      break;
    case Moment::CreditsPause:
      answer(run, 21, kStartPrompt, "");
      run.wait_for(credits_or_after, "the credits");
      break;
    case Moment::LongSeries:
      answer_opening_questions(run, "1000000", "1");
      answer(run, 26, kGameTypePrompt, "3");
      answer(run, 28, kRandomLearningPrompt, "Y");
      run.wait_for([&](const ScreenText&) { return whole_record_lines(o_file) >= 200; },
                   "200 records in the O learning file");
      break;
  }
  run.key(GetParam().keys);
  expect_status_0(run);
  if (GetParam().moment == Moment::LongSeries) {
    EXPECT_GT(whole_record_lines(x_file), 0) << read_file(x_file).substr(0, 2000);
    EXPECT_GE(whole_record_lines(o_file), 200) << read_file(o_file).substr(0, 2000);
  }
}

std::string stop_key_name(const ::testing::TestParamInfo<StopKeyAt>& p) {
  const std::string keys = p.param.keys == std::string("alt+F4") ? "AltF4" : "CtrlBreak";
  switch (p.param.moment) {
    case Moment::Question:
      return keys + "AtAQuestion";
    case Moment::CreditsPause:
      return keys + "DuringTheCreditsPause";
    case Moment::LongSeries:
      return keys + "DuringALongSeries";
  }
  return keys;
}

INSTANTIATE_TEST_SUITE_P(InTheWindow, StopKey,
                         ::testing::Values(StopKeyAt{"ctrl+Pause", Moment::Question},
                                           StopKeyAt{"ctrl+Pause", Moment::CreditsPause},
                                           StopKeyAt{"ctrl+Pause", Moment::LongSeries},
                                           StopKeyAt{"alt+F4", Moment::Question},
                                           StopKeyAt{"alt+F4", Moment::CreditsPause},
                                           StopKeyAt{"alt+F4", Moment::LongSeries}),
                         stop_key_name);

}  // namespace
}  // namespace zelkor::e2e
