#pragma once

// Learning files for the benchmarks, made with the program's own writers from random games
// (X and O wins alike): a folder holding both files of about `records` records each, and a
// copy of it in which every tenth line has blanks after its commas, as a hand-edited file
// might.

#include <cstdint>
#include <string>

namespace zelkor::bench {

struct LearningFolders {
  std::string root;    // removed by remove_learning_folders
  std::string plain;   // as the writers wrote them
  std::string edited;  // every tenth line with blanks after its commas
  std::string small;   // the first 1,000 lines of the plain files
  std::int64_t records = 0;
};

LearningFolders make_learning_folders(std::int64_t records);
void remove_learning_folders(const LearningFolders& folders);

}  // namespace zelkor::bench
