#pragma once

// The program's variables: one flat set that the game flow and the learning store read and
// write directly. Texts are byte strings, numbers signed 64- or 16-bit, flags 0 or 1; all are
// empty or 0 at start and after a restart. Families of nine are indexed from 0 for square A or
// move 1, but the snapshots after move j by j itself. SeriesState lasts for a series;
// reset_game puts the other three groups back before every game.

#include <array>
#include <cstdint>
#include <string>

namespace zelkor {

using Text = std::string;
using Int64 = std::int64_t;
using Int16 = std::int16_t;

// Square A..I is index 0..8.
inline constexpr int kSquares = 9;
// Move 1..9 is index 0..8.
inline constexpr int kMoves = 9;

struct SeriesState {
  Int64 games_to_play = 0;
  Int64 games_played = 0;
  Int64 x_wins = 0;
  Int64 o_wins = 0;
  Int64 draws = 0;
  Int16 draw_streak = 0;
  Int64 play_speed = 0;
  Int64 delay_counter = 0;
  Int16 game_type = 0;
  Text learning_plus_answer;
  Text random_learning_answer;
  Text first_mover_answer;
  Text next_first_mark;
  Text quit_answer;
  Text start_answer;

  bool operator==(const SeriesState&) const = default;
};

struct BoardState {
  std::array<Text, kSquares> square{};  // square_a .. square_i
  Int64 move_count = 0;
  std::array<Text, kMoves> move_entry{};          // move_entry_1 .. move_entry_9
  std::array<Text, kMoves> swapped_move_entry{};  // swapped_move_entry_1 .. _9
  std::array<Text, kMoves> square_of_move{};      // square_of_move_1 .. _9
  Text game_so_far;
  Text swapped_game_so_far;
  // game_after_move[0] is game_after_move_0 (the empty game, set by reset_game only);
  // game_after_move[j] for j = 1..8 is the snapshot right after move j.
  std::array<Text, 9> game_after_move{};
  // swapped_game_after_move[j] for j = 1..8; index 0 is never used, since the empty game
  // reads the same with X and O exchanged.
  std::array<Text, 9> swapped_game_after_move{};
  // line_abc, line_def, line_ghi, line_adg, line_beh, line_cfi, line_aei, line_ceg
  std::array<Text, 8> line{};
  Int16 x_won = 0;
  Int16 o_won = 0;
  Int16 board_full = 0;

  bool operator==(const BoardState&) const = default;
};

struct TurnState {
  Text mover_mark;
  Text opponent_mark;
  Text chosen_square;
  Int16 human_x_moved = 0;
  Int16 human_o_moved = 0;
  Int16 zelkor_x_moved = 0;
  Int16 zelkor_o_moved = 0;
  Int16 random_o_moved = 0;
  Int16 random_pick = 0;
  Int64 x_pick_threshold = 0;
  Int64 o_pick_threshold = 0;
  std::array<Int64, kSquares> x_tally{};  // x_tally_a .. x_tally_i
  std::array<Int64, kSquares> o_tally{};  // o_tally_a .. o_tally_i

  bool operator==(const TurnState&) const = default;
};

struct LearningWorkState {
  Text x_learning_file_name;
  Text o_learning_file_name;
  Text x_record_game;
  Text x_record_square;
  Text o_record_game;
  Text o_record_square;
  Int64 x_record_score = 0;
  Int64 x_record_count = 0;
  Int64 o_record_score = 0;
  Int64 o_record_count = 0;
  Int64 record_score = 0;
  Int64 record_count = 0;
  Int64 learning_data_total = 0;

  bool operator==(const LearningWorkState&) const = default;
};

struct ProgramState : SeriesState, BoardState, TurnState, LearningWorkState {
  bool operator==(const ProgramState&) const = default;
};

// The one set of program variables. Only the program thread touches it.
extern ProgramState state;

// Every text "" and every number 0, as at process start.
void clear_program_state();

// The per-game variables back to their game-start values; the series variables stay.
void reset_game();

// The letter of square index 0..8: "A".."I".
inline constexpr std::array<const char*, kSquares> kSquareLetters = {"A", "B", "C", "D", "E",
                                                                     "F", "G", "H", "I"};

inline constexpr const char* kEmptyGame = "##################";

}  // namespace zelkor
