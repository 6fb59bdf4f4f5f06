// How the real program ends: a window close or a signal at any point, the end prompt's key,
// and no display at all.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <string>

#include "dialogue.h"
#include "exit_checks.h"
#include "learning_files.h"
#include "zelkor_run.h"

namespace zelkor::e2e {
namespace {

class Stop : public ::testing::Test {
 protected:
  XServer x;
  ZelkorRun run{x};
};

TEST_F(Stop, ClosingTheWindowAtAQuestionEndsWithStatus0) {
  run.wait_for_text(21, kStartPrompt);
  run.type("half an answer");
  run.wait_for([](const ScreenText& s) { return s.row(21).ends_with("answer"); }, "the echo");
  run.close_window();
  expect_status_0(run);
}

TEST_F(Stop, ClosingTheWindowDuringTheCreditsPauseEndsWithStatus0) {
  run.wait_for_text(21, kStartPrompt);
  run.key("Return");
  run.wait_for(credits_or_after, "the credits");
  run.close_window();
  expect_status_0(run);
}

TEST_F(Stop, ClosingTheWindowDuringALongSeriesAtSpeed1LeavesOnlyWholeLines) {
  answer_opening_questions(run, "1000000", "1");
  answer(run, 26, kGameTypePrompt, "3");
  answer(run, 28, kRandomLearningPrompt, "Y");
  // The close comes while games go on and records are being appended.
  const std::string x_file = run.folder() + "/" + kXLearningFile;
  const std::string o_file = run.folder() + "/" + kOLearningFile;
  run.wait_for([&](const ScreenText&) { return whole_record_lines(o_file) >= 200; },
               "200 records in the O learning file");
  run.close_window();
  expect_status_0(run);
  EXPECT_GT(whole_record_lines(x_file), 0) << read_file(x_file).substr(0, 2000);
  EXPECT_GE(whole_record_lines(o_file), 200) << read_file(o_file).substr(0, 2000);
}

TEST_F(Stop, ClosingTheWindowAtTheEndMessageEndsWithStatus0) {
  answer_opening_questions(run, "1", "1");
  answer(run, 26, kGameTypePrompt, "2");
  answer(run, 28, kLearningPlusPrompt, "N");
  answer(run, 29, kFinalPrompt, "q");
  run.wait_for_text(30, kEndMessage);
  run.close_window();
  expect_status_0(run);
}

TEST_F(Stop, LosingTheDisplayAfterTheWindowOpenedEndsWithStatus0AndOneLine) {
  run.wait_for_text(21, kStartPrompt);
  x.stop();
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 0);
  const std::string err = run.error_output();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

class StopBySignal : public Stop, public ::testing::WithParamInterface<int> {};

// SIGINT (Ctrl+C in the terminal) and SIGTERM stop the program as Ctrl+Break in the window does.
TEST_P(StopBySignal, ASignalAtAQuestionEndsWithStatus0) {
  run.wait_for_text(21, kStartPrompt);
  run.send_signal(GetParam());
  expect_status_0(run);
}

std::string signal_name(const ::testing::TestParamInfo<int>& signal) {
  return signal.param == SIGINT ? "Sigint" : "Sigterm";
}
INSTANTIATE_TEST_SUITE_P(CtrlBreak, StopBySignal, ::testing::Values(SIGINT, SIGTERM), signal_name);

TEST(NoDisplay, TheProgramEndsWithStatus1AndOneLineOnStderr) {
  XServer x;  // only for the folder handling of ZelkorRun; the program gets another display
  ZelkorRun run(x, ":65000");
  const auto status = run.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, 1);
  const std::string err = run.error_output();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("zelkor"), std::string::npos) << err;
}

}  // namespace
}  // namespace zelkor::e2e
