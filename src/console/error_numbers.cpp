/*
 * Maps a runtime error number to its message text: each number named in ErrorNumber gets its own
 * message, and any other int gets one shared message.
 */
#include "console/error_numbers.h"

namespace zelkor::console {

std::string_view error_message(int number) {
  // Casting any int to ErrorNumber is defined because the enum has a fixed underlying type, so a
  // number without a name reaches the default branch rather than undefined behaviour.
  switch (static_cast<ErrorNumber>(number)) {
    case ErrorNumber::illegal_function_call:
      return "Illegal function call";
    case ErrorNumber::overflow:
      return "Overflow";
    case ErrorNumber::out_of_memory:
      return "Out of memory";
    case ErrorNumber::division_by_zero:
      return "Division by zero";
    case ErrorNumber::bad_file_name_or_number:
      return "Bad file name or number";
    case ErrorNumber::file_not_found:
      return "File not found";
    case ErrorNumber::bad_file_mode:
      return "Bad file mode";
    case ErrorNumber::file_already_open:
      return "File already open";
    case ErrorNumber::device_io_error:
      return "Device I/O error";
    case ErrorNumber::disk_full:
      return "Disk full";
    case ErrorNumber::input_past_end_of_file:
      return "Input past end of file";
    case ErrorNumber::bad_file_name:
      return "Bad file name";
    case ErrorNumber::too_many_files:
      return "Too many files";
    case ErrorNumber::permission_denied:
      return "Permission denied";
    case ErrorNumber::path_file_access_error:
      return "Path/File access error";
    case ErrorNumber::path_not_found:
      return "Path not found";
    // For example 12, 0 or -1 lands here and returns "Unprintable error".
    default:
      return "Unprintable error";
  }
}

}  // namespace zelkor::console
