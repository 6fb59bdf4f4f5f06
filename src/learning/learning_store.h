#pragma once

// The learning store: the two learning files beside the program, the writers that append the
// records of a won game, the readers that add up the learned scores for the game so far and
// the counters of the records. All work on the program state; none takes arguments.

namespace zelkor {

inline constexpr const char* kXLearningFileName = "PELMORIQDATA1.TXT";
inline constexpr const char* kOLearningFileName = "PELMORIQDATA2.TXT";

void save_x_win_to_x_file();
void save_x_win_to_o_file();
void save_o_win_to_x_file();
void save_o_win_to_o_file();

void tally_x_file();
void tally_o_file();
void count_x_file();
void count_o_file();

}  // namespace zelkor
