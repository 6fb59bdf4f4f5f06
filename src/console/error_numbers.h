#pragma once

// The runtime error numbers that error_message (lifetime.h) has a message for, named, for
// raising them without a bare number.

#include "console/lifetime.h"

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

inline void raise_error(ErrorNumber number) {
  raise_error(static_cast<int>(number));
}

}  // namespace zelkor::console
