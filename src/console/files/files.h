#pragma once

// Sequential files by number, as the learning store uses them: number 1 for appending,
// number 2 for reading. Files are opened without shutting other programs out. Failures raise
// the numbered runtime errors of the lifetime layer (6, 52, 53, 62, 70, 75) and the failing
// call does nothing further; the box comes at the next checkpoint.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelkor::console {

enum class FileMode { Append, Input };

// True when a regular file of that name exists in the current directory (a folder, a FIFO
// or a device counts as missing). Opens nothing and reports nothing.
bool file_exists(const std::string& name);
// The bytes that end a file's unended last line before an append, for a line form that knows
// better than CR LF: given `last_line`, the file's bytes after its last line end (at most
// kUnendedLineBytesSeen of them, and only when that is the whole line), its ending, or
// nothing for CR LF.
using LineEnding = std::string (*)(std::string_view last_line);
inline constexpr std::size_t kUnendedLineBytesSeen = 96;

// Append: created empty when missing, every write goes to the end, an unended last line is
// ended first (with `ending` when given). Input: from the first byte.
void open_file(const std::string& name, FileMode mode, int number, LineEnding ending = nullptr);
// Writes the bytes of the text, then CR LF when line_end is set. The pieces of a line are
// kept until its line end and then reach the file in one write, so a line is never cut.
void print_to_file(int number, std::string_view text, bool line_end);
// The next comma- or line-separated field as a text; false when the read failed. Past the end
// of the data the variable becomes the empty text (error 62).
bool input_text_field(int number, std::string& variable);
// The next field as a number; false and 0 after a failure (error 62 past the end, 6 out of
// range).
bool input_int64_field(int number, std::int64_t& value);
// True when no data is left (at the end of the file or at a byte 26). On a number that is
// not open for reading it raises error 52 and is true, so no reading loop can go on forever.
bool end_of_file(int number);
// Closing a number that is not open does nothing.
void close_file(int number);
void close_all_files();

}  // namespace zelkor::console
