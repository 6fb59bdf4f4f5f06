#include "learning/learning_store.h"

// Placeholder until the learning store lands: nothing is learned, nothing read.
namespace zelkor {

void save_x_win_to_x_file() {}
void save_x_win_to_o_file() {}
void save_o_win_to_x_file() {}
void save_o_win_to_o_file() {}
void tally_x_file() {}
void tally_o_file() {}
void count_x_file() {}
void count_o_file() {}

}  // namespace zelkor
