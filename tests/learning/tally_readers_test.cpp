/*
 * Tests the tally readers and the record counters. tally_x_file and tally_o_file add the score of
 * each record whose game equals the current game_so_far onto that square's tally. count_x_file and
 * count_o_file set learning_data_total from a file's records. The tests cover matching rules,
 * tallies that build up across readings, missing or unopenable files, a trailing empty line and
 * overflow. chmod is used to make one file unreadable to another user.
 */
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "learning/learning_fixture.h"
#include "learning/played_game.h"

namespace zelkor::testing {
namespace {

const std::string kX = kXLearningFileName;
const std::string kO = kOLearningFileName;

// Builds a line in the writers' form with a count of 1. The score is passed as text, so
// overflowing values can be written.
std::string record(const std::string& game, const std::string& square, const std::string& score) {
  return "\"" + game + "\",\"" + square + "\"," + score + ",1\r\n";
}

using Tallies = std::array<Int64, kSquares>;

// A tally array that is zero except for one square.
Tallies tallies_with(int square, Int64 value) {
  Tallies t{};
  t[square] = value;
  return t;
}

using TallyReaders = LearningStoreTest;

// Only the three G records (17 each, for 51 at index 6) and the B record (-3, at index 1) match.
// Lower-case letters, a blank before the square, J, an empty square, a lower-case or 17-byte game
// and the swapped game are all skipped. Negative scores are added.
TEST_F(TallyReaders, AddOnlyRecordsOfExactlyTheGameAndASquareLetter) {
  play_game("EA", 'X');
  const std::string game = state.game_so_far;  // "EXAO##############"
  const std::string content = record(game, "G", "17") + record(game, "G", "17") +
                              record(game, "G", "17") + record(game, "g", "5") +
                              record(game, " G", "5") + record(game, "J", "5") +
                              record(game, "", "5") + record("exao##############", "A", "5") +
                              record(game.substr(0, 17), "A", "5") +
                              record(state.swapped_game_so_far, "A", "5") + record(game, "B", "-3");
  write_file(kX, content);
  tally_x_file();
  Tallies expected{};
  expected[6] = 51;
  expected[1] = -3;
  EXPECT_EQ(state.x_tally, expected);
  EXPECT_EQ(state.o_tally, Tallies{});
  EXPECT_TRUE(backend.boxes_shown.empty());
  // The record variables hold the last record read.
  EXPECT_EQ(state.x_record_game, game);
  EXPECT_EQ(state.x_record_square, "B");
  EXPECT_EQ(state.x_record_score, -3);
  EXPECT_EQ(state.x_record_count, 1);
}

// Tallies are not reset between readings, so reading 11 twice gives 22 at E.
TEST_F(TallyReaders, ReadingsOfOneGameAddUp) {
  play_game("", 'X');
  write_file(kX, record(kEmptyGame, "E", "11"));
  tally_x_file();
  tally_x_file();
  EXPECT_EQ(state.x_tally, tallies_with(4, 22));
}

// The O reader reads only the O file and matches the game as played. The C record adds 7 at index
// 2, and the D record, which holds the swapped game, is skipped.
TEST_F(TallyReaders, TheOReaderMatchesTheGameAsPlayedInTheOFile) {
  play_game("E", 'X');
  write_file(kX, record(state.game_so_far, "A", "9"));
  write_file(kO, record(state.game_so_far, "C", "7") + record(state.swapped_game_so_far, "D", "7"));
  tally_o_file();
  EXPECT_EQ(state.o_tally, tallies_with(2, 7));
  EXPECT_EQ(state.x_tally, Tallies{});
  EXPECT_EQ(state.o_learning_file_name, kO);
}

// Neither a missing file nor a folder shows a box, yet the file name is still set.
TEST_F(TallyReaders, AMissingFileOrAFolderChangesNothing) {
  play_game("", 'X');
  state.x_tally[0] = 4;
  tally_x_file();
  std::filesystem::create_directory(kX);
  tally_x_file();
  EXPECT_EQ(state.x_tally, tallies_with(0, 4));
  EXPECT_TRUE(backend.boxes_shown.empty());
  EXPECT_EQ(state.x_learning_file_name, kX);
}

TEST_F(TallyReaders, AnEmptyTrailingLineIsReportedAtEveryReadingAndAddsNothing) {
  play_game("", 'X');
  // The trailing CR LF makes one more read past the last record.
  write_file(kX, record(kEmptyGame, "E", "11") + "\r\n");
  tally_x_file();
  tally_x_file();
  EXPECT_EQ(state.x_tally, tallies_with(4, 22));
  EXPECT_EQ(box_captions(),
            (std::vector<std::string>{"Unhandled Error #62", "Unhandled Error #62"}));
  EXPECT_NE(backend.boxes_shown[0].text.find("\nInput past end of file\nContinue?"),
            std::string::npos);
  // The failed read emptied game and square and left the last record's numbers.
  EXPECT_EQ(state.x_record_game, "");
  EXPECT_EQ(state.x_record_square, "");
  EXPECT_EQ(state.x_record_score, 11);
}

// Adding 1 to the largest Int64 would overflow, so the box is shown and the tally keeps its
// maximum value.
TEST_F(TallyReaders, AnOverflowingTallyIsReportedAndKeepsItsValue) {
  play_game("", 'X');
  write_file(kX, record(kEmptyGame, "A", "9223372036854775807") + record(kEmptyGame, "A", "1"));
  tally_x_file();
  EXPECT_EQ(state.x_tally[0], 9223372036854775807);
  EXPECT_EQ(box_captions(), std::vector<std::string>{"Unhandled Error #6"});
}

// Starting from max - 5, adding 9 overflows, so the tally stays at max - 5. Adding 3 later gives
// max - 2. The box is answered Yes, so the B and C records are still added.
TEST_F(TallyReaders, AnOverflowAmongTheWritersLinesIsReportedAndTheReadingGoesOn) {
  play_game("", 'X');
  state.x_tally[0] = 9223372036854775807 - 5;
  write_file(kX, record(kEmptyGame, "A", "9") + record(kEmptyGame, "B", "7") +
                     record(kEmptyGame, "A", "3") + record(kEmptyGame, "C", "12"));
  tally_x_file();
  EXPECT_EQ(state.x_tally[0], 9223372036854775807 - 2);
  EXPECT_EQ(state.x_tally[1], 7);
  EXPECT_EQ(state.x_tally[2], 12);
  EXPECT_EQ(box_captions(), std::vector<std::string>{"Unhandled Error #6"});
  EXPECT_EQ(state.x_record_square, "C");
  EXPECT_EQ(state.x_record_score, 12);
}

TEST_F(TallyReaders, AFileThatCannotBeOpenedCostsOneBoxAndNoRecords) {
  write_file(kX, record(kEmptyGame, "A", "5"));
  ::chmod(kX.c_str(), 0600);
  // The callback reports 0 only if there was exactly one open-failure box and the tallies are
  // untouched. run_unprivileged gives -1 when it cannot switch users.
  const int result = run_unprivileged([] {
    play_game("", 'X');
    tally_x_file();
    // Boxes shown, and whether any tally changed.
    auto& child = static_cast<console::HeadlessBackend&>(console::backend());
    const bool error_70 =
        child.boxes_shown.size() == 1 && child.boxes_shown[0].caption == "Unhandled Error #70";
    return error_70 && state.x_tally == Tallies{} ? 0 : 1;
  });
  ASSERT_NE(result, -1) << "could not run as another user";
  EXPECT_EQ(result, 0);
}

using RecordCounters = LearningStoreTest;

// Each counter overwrites learning_data_total, so the O count of 13 replaces the X count of 20.
TEST_F(RecordCounters, TheTotalShownIsTheOFilesCount) {
  std::string x_content;
  std::string o_content;
  for (int i = 0; i < 20; ++i) x_content += record(kEmptyGame, "A", "11");
  for (int i = 0; i < 13; ++i) o_content += record(kEmptyGame, "B", "11");
  write_file(kX, x_content);
  write_file(kO, o_content);
  count_x_file();
  EXPECT_EQ(state.learning_data_total, 20);
  count_o_file();
  EXPECT_EQ(state.learning_data_total, 13);
}

// A folder in place of the O file gives a total of 0 and clears every O record variable, without
// any box.
TEST_F(RecordCounters, AMissingFileGivesZeroAndEmptyRecordVariables) {
  state.learning_data_total = 7;
  state.o_record_game = "old";
  state.o_record_square = "A";
  state.o_record_score = 3;
  state.o_record_count = 1;
  std::filesystem::create_directory(kO);
  count_o_file();
  EXPECT_EQ(state.learning_data_total, 0);
  EXPECT_EQ(state.o_record_game, "");
  EXPECT_EQ(state.o_record_square, "");
  EXPECT_EQ(state.o_record_score, 0);
  EXPECT_EQ(state.o_record_count, 0);
  EXPECT_TRUE(backend.boxes_shown.empty());
}

TEST_F(RecordCounters, AnEmptyTrailingLineCountsTheLastRecordTwice) {
  // The failed read past the two records still adds to the count, giving 3.
  write_file(kX, record(kEmptyGame, "A", "11") + record(kEmptyGame, "B", "10") + "\r\n");
  count_x_file();
  EXPECT_EQ(state.learning_data_total, 3);
  EXPECT_EQ(box_captions(), std::vector<std::string>{"Unhandled Error #62"});
  // A file of one empty line: the count variable was set to 0 first.
  write_file(kO, "\r\n");
  count_o_file();
  EXPECT_EQ(state.learning_data_total, 0);
}

TEST_F(RecordCounters, CountWhatTheWritersWrote) {
  // The 9-move X win writes 13 records and the 6-move O win writes 7, so each file holds 20.
  play_game("ADBECFGHI", 'X');
  save_x_win_to_x_file();
  save_x_win_to_o_file();
  play_game("AEBCIG", 'X');
  save_o_win_to_x_file();
  save_o_win_to_o_file();
  count_x_file();
  EXPECT_EQ(state.learning_data_total, 20);
  count_o_file();
  EXPECT_EQ(state.learning_data_total, 20);
  EXPECT_TRUE(backend.boxes_shown.empty());
}

}  // namespace
}  // namespace zelkor::testing
