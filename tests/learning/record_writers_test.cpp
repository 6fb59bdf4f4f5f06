/*
 * Tests the win-record writers, which append a block of records to the X and O learning files for
 * the game that play_game has put into the program state. win_records gives the table of which
 * snapshot, series, move and score each record takes for a win of each length. The tests check
 * exact bytes, the same block in both files with the series exchanged, and the guard that skips
 * declined random series. They also check appending after an unterminated line and the error boxes
 * when a file cannot be opened. The fixture answers every box Yes unless a test sets other
 * answers.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "learning/learning_fixture.h"
#include "learning/played_game.h"
#include "learning/win_records.h"

namespace zelkor::testing {
namespace {

using learning::Series;

const std::string kX = kXLearningFileName;
const std::string kO = kOLearningFileName;

using RecordWriters = LearningStoreTest;

// X takes E, C and G around O's A and B, and wins on move 5. The first record pairs the snapshot
// after move 4 with the winning square G at score 17.
TEST_F(RecordWriters, AFiveMoveXWinGivesTheExampleLine) {
  play_game("EACBG", 'X');
  save_x_win_to_x_file();
  const std::string content = read_file(kX);
  EXPECT_EQ(content.substr(0, content.find("\r\n") + 2), "\"EXAOCXBO##########\",\"G\",17,1\r\n");
}

// Each record pairs a position where the winner is to move with the square the winner then took.
// Scores fall by one from 17. The O file holds the same records with the two series exchanged.
TEST_F(RecordWriters, AnXWinGoesToBothFilesByteForByte) {
  // X takes A, O takes D, X takes B, O takes E, and X takes C.
  play_game("ADBEC", 'X');
  save_x_win_to_x_file();
  save_x_win_to_o_file();
  EXPECT_EQ(read_file(kX),
            "\"AXDOBXEO##########\",\"C\",17,1\r\n"
            "\"AODXBOEX##########\",\"C\",16,1\r\n"
            "\"AODXBO############\",\"C\",15,1\r\n"
            "\"AXDO##############\",\"B\",14,1\r\n"
            "\"AODX##############\",\"B\",13,1\r\n"
            "\"AO################\",\"B\",12,1\r\n"
            "\"##################\",\"A\",11,1\r\n");
  EXPECT_EQ(read_file(kO),
            "\"AODXBOEX##########\",\"C\",17,1\r\n"
            "\"AXDOBXEO##########\",\"C\",16,1\r\n"
            "\"AXDOBX############\",\"C\",15,1\r\n"
            "\"AODX##############\",\"B\",14,1\r\n"
            "\"AXDO##############\",\"B\",13,1\r\n"
            "\"AX################\",\"B\",12,1\r\n"
            "\"##################\",\"A\",11,1\r\n");
  EXPECT_TRUE(backend.boxes_shown.empty());
  EXPECT_EQ(state.x_learning_file_name, kX);
  EXPECT_EQ(state.o_learning_file_name, kO);
  // record_count and record_score hold the last record written, the empty game with A at 11.
  EXPECT_EQ(state.record_count, 1);
  EXPECT_EQ(state.record_score, 11);
}

// In the X file, O's win is stored with the marks exchanged, so the winner appears as X. In the O
// file it is stored as played, with the winner as O.
TEST_F(RecordWriters, AnOWinShowsTheWinnerUnderEachFilesMark) {
  // X takes A, O takes E, X takes B, O takes C, X takes I, O takes G (the diagonal C E G).
  play_game("AEBCIG", 'X');
  save_o_win_to_x_file();
  save_o_win_to_o_file();
  const std::vector<std::string> x_lines = lines_of(read_file(kX));
  const std::vector<std::string> o_lines = lines_of(read_file(kO));
  ASSERT_EQ(x_lines.size(), 7u);
  ASSERT_EQ(o_lines.size(), 7u);
  EXPECT_EQ(x_lines.front(), "\"AOEXBOCXIO########\",\"G\",16,1");
  EXPECT_EQ(o_lines.front(), "\"AXEOBXCOIX########\",\"G\",16,1");
  // The winner moved second: no record of the empty game; the last one follows move 1.
  EXPECT_EQ(x_lines.back(), "\"AO################\",\"E\",10,1");
  EXPECT_EQ(o_lines.back(), "\"AX################\",\"E\",10,1");
}

// The record table: score, series, snapshot and move of every record, for 5 to 9 moves.
struct Block {
  int moves;
  std::vector<learning::WinRecord> records;
};

// Each record lists series, snapshot (the move count it follows), move and score. The first score
// is 22 - n: 17 for 5 moves, 13 for 9. When the winner moved first (odd n), each winner move m
// gets own(m-1), other(m-1) and other(m-2). When the winner moved second, it gets own(m-1),
// own(m-2) and other(m-2). Snapshot 0 appears only in odd-length wins.
const std::vector<Block>& record_table() {
  constexpr Series own = Series::Own;
  constexpr Series other = Series::Other;
  static const std::vector<Block> blocks = {
      {5,
       {{own, 4, 5, 17},
        {other, 4, 5, 16},
        {other, 3, 5, 15},
        {own, 2, 3, 14},
        {other, 2, 3, 13},
        {other, 1, 3, 12},
        {own, 0, 1, 11}}},
      {6,
       {{own, 5, 6, 16},
        {own, 4, 6, 15},
        {other, 4, 6, 14},
        {own, 3, 4, 13},
        {own, 2, 4, 12},
        {other, 2, 4, 11},
        {own, 1, 2, 10}}},
      {7,
       {{own, 6, 7, 15},
        {other, 6, 7, 14},
        {other, 5, 7, 13},
        {own, 4, 5, 12},
        {other, 4, 5, 11},
        {other, 3, 5, 10},
        {own, 2, 3, 9},
        {other, 2, 3, 8},
        {other, 1, 3, 7},
        {own, 0, 1, 6}}},
      {8,
       {{own, 7, 8, 14},
        {own, 6, 8, 13},
        {other, 6, 8, 12},
        {own, 5, 6, 11},
        {own, 4, 6, 10},
        {other, 4, 6, 9},
        {own, 3, 4, 8},
        {own, 2, 4, 7},
        {other, 2, 4, 6},
        {own, 1, 2, 5}}},
      {9,
       {{own, 8, 9, 13},
        {other, 8, 9, 12},
        {other, 7, 9, 11},
        {own, 6, 7, 10},
        {other, 6, 7, 9},
        {other, 5, 7, 8},
        {own, 4, 5, 7},
        {other, 4, 5, 6},
        {other, 3, 5, 5},
        {own, 2, 3, 4},
        {other, 2, 3, 3},
        {other, 1, 3, 2},
        {own, 0, 1, 1}}},
  };
  return blocks;
}

TEST(WinRecords, FollowTheRecordTable) {
  for (const Block& block : record_table()) {
    const std::vector<learning::WinRecord> got = learning::win_records(block.moves);
    ASSERT_EQ(got.size(), block.records.size()) << block.moves << " moves";
    for (std::size_t i = 0; i < got.size(); ++i) {
      const learning::WinRecord& want = block.records[i];
      // The empty game reads the same in both series.
      if (want.snapshot != 0) {
        EXPECT_EQ(got[i].series, want.series) << block.moves << " moves, record " << i + 1;
      }
      EXPECT_EQ(got[i].snapshot, want.snapshot) << block.moves << " moves, record " << i + 1;
      EXPECT_EQ(got[i].move, want.move) << block.moves << " moves, record " << i + 1;
      EXPECT_EQ(got[i].score, want.score) << block.moves << " moves, record " << i + 1;
    }
  }
  // Wins shorter than 5 or longer than 9 moves produce no records.
  EXPECT_TRUE(learning::win_records(4).empty());
  EXPECT_TRUE(learning::win_records(10).empty());
}

TEST_F(RecordWriters, EveryWinLengthWritesItsBlockToBothFiles) {
  struct Case {
    const char* moves;
    std::size_t lines;
  };
  // The expected line counts follow the table: 5 and 6 moves give 7 lines, 7 and 8 give 10, and 9
  // gives 13.
  const Case cases[] = {
      {"AEBCIG", 7}, {"ADBEC", 7}, {"ADBECFGHI", 13}, {"ABCDEGF", 10}, {"ABCDEFIH", 10}};
  for (const Case& c : cases) {
    std::filesystem::remove(kX);
    std::filesystem::remove(kO);
    const std::string moves = c.moves;
    play_game(moves, 'X');
    save_x_win_to_x_file();
    save_x_win_to_o_file();
    for (const std::string& file : {kX, kO}) {
      const std::vector<std::string> lines = lines_of(read_file(file));
      ASSERT_EQ(lines.size(), c.lines) << moves << " in " << file;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Scores fall by one from 22 - n; the count is 1; the square is one of the winner's.
        const std::string tail =
            ",\"" + std::string(1, line[22]) + "\"," +
            std::to_string(22 - static_cast<int>(moves.size()) - static_cast<int>(i)) + ",1";
        EXPECT_EQ(line.substr(20), tail) << moves << " line " << i + 1;
        // The square's position in the move list has the parity of the last move, so every
        // recorded square belongs to the winner.
        const std::size_t winner_parity = (moves.size() - 1) % 2;
        EXPECT_EQ(moves.find(line[22]) % 2, winner_parity) << moves << " line " << i + 1;
      }
    }
  }
}

TEST_F(RecordWriters, TheGuardSkipsOnlyDeclinedRandomSeries) {
  struct Case {
    Int16 game_type;
    const char* answer;
    bool writes;
  };
  // Only game type 3 with an answer of exactly "N" or "n" skips the writing. " N", "" and other
  // game types all write.
  const Case cases[] = {{3, "N", false}, {3, "n", false}, {3, "Y", true},
                        {3, "y", true},  {3, " N", true}, {3, "", true},
                        {1, "N", true},  {2, "n", true},  {4, "N", true}};
  for (const Case& c : cases) {
    std::filesystem::remove(kX);
    std::filesystem::remove(kO);
    play_game("ADBEC", 'X');
    state.game_type = c.game_type;
    state.random_learning_answer = c.answer;
    state.x_learning_file_name = "before";
    state.record_count = 5;
    save_x_win_to_x_file();
    save_o_win_to_o_file();
    EXPECT_EQ(exists(kX), c.writes) << c.game_type << " '" << c.answer << "'";
    EXPECT_EQ(exists(kO), c.writes) << c.game_type << " '" << c.answer << "'";
    // A skipped series leaves the file name and the record count exactly as they were set before
    // the call.
    if (!c.writes) {
      EXPECT_EQ(state.x_learning_file_name, "before");
      EXPECT_EQ(state.record_count, 5);
    }
  }
}

TEST_F(RecordWriters, AppendToWhatIsThere) {
  write_file(kX, "\"EX################\",\"A\",3,1");
  play_game("ADBEC", 'X');
  save_x_win_to_x_file();
  const std::vector<std::string> lines = lines_of(read_file(kX));
  // One existing line plus the seven records of a 5-move win gives 8 lines.
  ASSERT_EQ(lines.size(), 8u);
  // A last line left without a line end (edited outside the program) is ended first, so the
  // next record stands on a line of its own.
  EXPECT_EQ(lines[0], "\"EX################\",\"A\",3,1");
  EXPECT_EQ(lines[1], "\"AXDOBXEO##########\",\"C\",17,1");
}

TEST_F(RecordWriters, AFolderNamedLikeTheFileFailsEveryWriteAndTheOtherFileIsWritten) {
  std::filesystem::create_directory(kX);
  play_game("ADBEC", 'X');
  save_x_win_to_x_file();
  save_x_win_to_o_file();
  // The failed open shows one box, then each of the seven records shows its own box. Every box is
  // answered Yes, so the O file is still written.
  std::vector<std::string> expected = {"Unhandled Error #70"};
  expected.insert(expected.end(), 7, "Unhandled Error #52");
  EXPECT_EQ(box_captions(), expected);
  EXPECT_EQ(lines_of(read_file(kO)).size(), 7u);
}

TEST_F(RecordWriters, NoInTheErrorBoxStopsTheWriter) {
  std::filesystem::create_directory(kX);
  backend.box_answers = {false};
  play_game("ADBEC", 'X');
  // Answering No to the first box parks the run, so no further boxes follow.
  EXPECT_EQ(run([] { save_x_win_to_x_file(); }), console::HeadlessRunEnded::Why::Parked);
  EXPECT_EQ(box_captions(), std::vector<std::string>{"Unhandled Error #70"});
}

}  // namespace
}  // namespace zelkor::testing
