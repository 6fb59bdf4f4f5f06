// make_learning_files FOLDER RECORDS: both learning files of about RECORDS records each in
// FOLDER, written by the program's own writers from varied random games (learning_files.h),
// for the memory figure of scripts/bench.sh.

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "learning/learning_store.h"
#include "learning_files.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_learning_files FOLDER RECORDS\n");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  const auto folders = zelkor::bench::make_learning_folders(std::atoll(argv[2]));
  std::filesystem::create_directories(folder);
  for (const char* name : {zelkor::kXLearningFileName, zelkor::kOLearningFileName}) {
    std::filesystem::rename(std::filesystem::path(folders.plain) / name, folder / name);
  }
  zelkor::bench::remove_learning_folders(folders);
  std::printf("%lld records a file in %s\n", static_cast<long long>(folders.records), argv[1]);
  return 0;
}
