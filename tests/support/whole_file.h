#pragma once

// A whole file as bytes, for every tier that checks what the program wrote.

#include <fstream>
#include <iterator>
#include <string>

namespace zelkor::testing {

// The file's bytes; empty when it cannot be opened.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zelkor::testing
