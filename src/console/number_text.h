#pragma once

// The decimal text of a number, as the screen prints it and as the files hold it.

#include <cstdint>
#include <string>

namespace zelkor::console {

// A leading blank when the number is not negative, else a minus: " 5", "-5". A printed number
// item is this text and one blank.
std::string int64_to_text(std::int64_t value);

// The same without the leading blank, as a number is written to a file: "5", "-5".
std::string int64_to_file_text(std::int64_t value);

}  // namespace zelkor::console
