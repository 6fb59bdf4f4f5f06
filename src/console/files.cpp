#include "console/files.h"

// Placeholder until the file services land: nothing is open, nothing exists.
namespace zelkor::console {

bool file_exists(const std::string&) { return false; }
void open_file(const std::string&, FileMode, int) {}
void print_to_file(int, std::string_view, bool) {}
void input_text_field(int, std::string& variable) { variable.clear(); }
std::int64_t input_int64_field(int) { return 0; }
bool end_of_file(int) { return true; }
void close_file(int) {}
void close_all_files() {}
std::string trim_leading_spaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

}  // namespace zelkor::console
