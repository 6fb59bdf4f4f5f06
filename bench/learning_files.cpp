/*
 * Builds learning files for the benchmarks by playing seeded random games and handing each decided
 * game to the program's own win savers. record_move fills the shared program state the same way
 * the board update does, so the savers see a normal game. make_learning_folders runs the savers
 * with plain as the working directory, then restores the previous one. It then copies plain into
 * edited and small.
 */
#include "learning_files.h"

#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "learning/learning_store.h"
#include "learning/win_records.h"
#include "state/program_state.h"

namespace zelkor::bench {

namespace {

// The eight three-in-a-row lines, with squares numbered 0 to 8 row by row.
constexpr std::array<std::array<int, 3>, 8> kLines = {
    {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}}};

// Records move k (1-based) as the board update does: the square, both game texts and, up to
// move 8, their snapshots.
void record_move(int k, int square, char mark) {
  // Square 4 becomes 'E'.
  const char letter = static_cast<char>('A' + square);
  const char other = mark == 'X' ? 'O' : 'X';
  // Each move takes two characters: move 3 fills cells 4 and 5.
  const auto cell = static_cast<std::size_t>(2 * (k - 1));
  state.game_so_far[cell] = state.swapped_game_so_far[cell] = letter;
  state.game_so_far[cell + 1] = mark;
  state.swapped_game_so_far[cell + 1] = other;
  state.square_of_move[k - 1] = std::string(1, letter);
  if (k <= 8) {
    state.game_after_move[k] = state.game_so_far;
    state.swapped_game_after_move[k] = state.swapped_game_so_far;
  }
  state.move_count = k;
}

// Plays random moves until a line or a full board; the winner's mark, or 0 for a draw.
char play_random_game(std::mt19937& random) {
  reset_game();
  std::array<char, kSquares> board{};
  // The first mover is drawn at random, so games open with X and with O.
  char mark = random() % 2 == 0 ? 'X' : 'O';
  for (int k = 1; k <= kMoves; ++k) {
    int square;
    // Draws again until it lands on an empty square.
    do {
      square = static_cast<int>(random() % kSquares);
    } while (board[square] != 0);
    board[square] = mark;
    record_move(k, square, mark);
    for (const auto& line : kLines) {
      // Returns at the mover's first completed line, so the recorded game ends with its winning
      // move.
      if (board[line[0]] == mark && board[line[1]] == mark && board[line[2]] == mark) return mark;
    }
    mark = mark == 'X' ? 'O' : 'X';
  }
  return 0;
}

void copy_files(const std::filesystem::path& from, const std::filesystem::path& to, int edit_every,
                std::int64_t max_lines) {
  std::filesystem::create_directory(to);
  for (const char* name : {kXLearningFileName, kOLearningFileName}) {
    std::ifstream in(from / name, std::ios::binary);
    std::ofstream out(to / name, std::ios::binary);
    std::string line;
    // Stops at max_lines or at the end of the file, whichever comes first.
    for (std::int64_t n = 0; n < max_lines && std::getline(in, line); ++n) {
      if (edit_every > 0 && n % edit_every == 0) {
        std::string edited;
        for (char c : line) {
          edited += c;
          if (c == ',') edited += ' ';
        }
        line = edited;
      }
      out << line << '\n';
    }
  }
}

}  // namespace

LearningFolders make_learning_folders(std::int64_t records) {
  LearningFolders folders;
  std::string pattern = (std::filesystem::temp_directory_path() / "zelkor-bench-XXXXXX").string();
  // mkdtemp overwrites the trailing XXXXXX in place, so pattern then holds the new folder's name.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  folders.root = pattern;
  const std::filesystem::path root = folders.root;
  folders.plain = root / "plain";
  folders.edited = root / "edited";
  folders.small = root / "small";
  std::filesystem::create_directory(folders.plain);

  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folders.plain);
  clear_program_state();
  // A fixed seed gives the same games on every run.
  std::mt19937 random(1234);
  while (folders.records < records) {
    const char winner = play_random_game(random);
    if (winner == 'X') {
      save_x_win_to_x_file();
      save_x_win_to_o_file();
    } else if (winner == 'O') {
      save_o_win_to_x_file();
      save_o_win_to_o_file();
    } else {
      // Draws save nothing and add no records.
      continue;
    }
    // The count grows a whole game at a time, so it can pass the requested number.
    folders.records += static_cast<std::int64_t>(learning::win_records(state.move_count).size());
  }
  std::filesystem::current_path(previous);

  // getline keeps the CR of each CR LF, so the copies keep the writers' line ends.
  copy_files(folders.plain, folders.edited, 10, folders.records);
  copy_files(folders.plain, folders.small, 0, 1000);
  return folders;
}

void remove_learning_folders(const LearningFolders& folders) {
  std::error_code ignored;
  // The error_code overload reports a failure in ignored instead of throwing.
  std::filesystem::remove_all(folders.root, ignored);
}

}  // namespace zelkor::bench
