#pragma once

// Sequential files by number, as the learning store uses them: number 1 for appending,
// number 2 for reading. Failures raise the numbered runtime errors of the lifetime layer
// (6, 52, 53, 62, 70, 75) and the failing call does nothing further.

#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor::console {

enum class FileMode { Append, Input };

// True when an entry of that name exists in the current directory and is not a folder.
bool file_exists(const std::string& name);
void open_file(const std::string& name, FileMode mode, int number);
// Writes the bytes of the text, then CR LF when line_end is set. A line reaches the file in
// one write when its line end is written.
void print_to_file(int number, std::string_view text, bool line_end);
// The next comma- or line-separated field as a text.
void input_text_field(int number, std::string& variable);
// The next field as a number.
std::int64_t input_int64_field(int number);
// True when no data is left (at the end of the file or after a byte 26).
bool end_of_file(int number);
// Closing a number that is not open does nothing.
void close_file(int number);
void close_all_files();

// The text without its leading blanks (byte 32 only).
std::string trim_leading_spaces(std::string_view text);

}  // namespace zelkor::console
