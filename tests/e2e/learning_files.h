#pragma once

// What the tests ask of the learning files the program leaves: whole record lines only.

#include <regex>
#include <string>

#include "child_process.h"
#include "learning/learning_store.h"

namespace zelkor::e2e {

inline const std::string kXLearningFile = kXLearningFileName;
inline const std::string kOLearningFile = kOLearningFileName;

// The number of record lines, or -1 when some part of the file is not a whole record line
// ("game","square",score,count and CR LF).
inline long whole_record_lines(const std::string& path) {
  static const std::regex record("\"[A-IXO#]{18}\",\"[A-I]\",[0-9]+,[0-9]+\r\n");
  const std::string content = read_file(path);
  long lines = 0;
  std::size_t at = 0;
  while (at < content.size()) {
    const std::size_t end = content.find("\r\n", at);
    if (end == std::string::npos) return -1;
    if (!std::regex_match(content.begin() + static_cast<long>(at),
                          content.begin() + static_cast<long>(end) + 2, record)) {
      return -1;
    }
    ++lines;
    at = end + 2;
  }
  return lines;
}

}  // namespace zelkor::e2e
