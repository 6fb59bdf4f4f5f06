#pragma once

// The fast path for record lines in the exact form the learning store writes them:
//   "<18 bytes>","<1 byte>",<digits>,<digits>CR LF
// with no double quote among the quoted bytes and at most 18 digits in a number. Such a line
// gives exactly what the four field reads would give; any other line is left untouched for
// the field reader, which then takes over for that record.

#include <cstdint>
#include <string>

#include "console/file_input.h"

namespace zelkor::console::detail {

// Takes one whole record line in that form from the buffer and returns true, or takes
// nothing and returns false.
bool take_record_line(InputBuffer& in, std::string& game, std::string& square, std::int64_t& score,
                      std::int64_t& count);

}  // namespace zelkor::console::detail
