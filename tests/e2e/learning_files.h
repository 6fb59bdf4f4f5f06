#pragma once

// What the tests ask of the learning files the program leaves: whole record lines only.

#include <string>

#include "learning/learning_store.h"
#include "support/whole_file.h"
#include "support/written_lines.h"

namespace zelkor::e2e {

using testing::read_file;

inline const std::string kXLearningFile = kXLearningFileName;
inline const std::string kOLearningFile = kOLearningFileName;

// The number of record lines, or -1 when some part of the file is not a whole record line in
// the writers' form.
inline long whole_record_lines(const std::string& path) {
  const testing::LinesCheck check = testing::check_written_lines(read_file(path));
  return check.fault.empty() ? static_cast<long>(check.lines) : -1;
}

}  // namespace zelkor::e2e
