#pragma once

// The runtime error numbers, named, and their messages.

#include <string_view>

namespace zelkor::console {

enum class ErrorNumber : int {
  illegal_function_call = 5,
  overflow = 6,
  out_of_memory = 7,
  division_by_zero = 11,
  bad_file_name_or_number = 52,
  file_not_found = 53,
  bad_file_mode = 54,
  file_already_open = 55,
  device_io_error = 57,
  disk_full = 61,
  input_past_end_of_file = 62,
  bad_file_name = 64,
  too_many_files = 67,
  permission_denied = 70,
  path_file_access_error = 75,
  path_not_found = 76,
};

// The message of a runtime error number ("Overflow", "File not found", ...); a number without
// a name has one too.
std::string_view error_message(int number);

}  // namespace zelkor::console
