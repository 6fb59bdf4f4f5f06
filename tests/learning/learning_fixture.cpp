/*
 * Splits file content into lines at each CR LF, keeping a final unterminated line. Content ending
 * in CR LF yields no empty last line, and a lone LF stays inside its line.
 */
#include "learning/learning_fixture.h"

namespace zelkor::testing {

std::vector<std::string> lines_of(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  for (std::size_t end; (end = content.find("\r\n", pos)) != std::string::npos; pos = end + 2) {
    lines.push_back(content.substr(pos, end - pos));
  }
  if (pos < content.size()) lines.push_back(content.substr(pos));
  return lines;
}

}  // namespace zelkor::testing
