#pragma once

// The field reader of sequential files: the next comma- or line-separated field as a text or
// as a signed 64-bit number. A line end is CR LF, LF CR, a lone CR or a lone LF; lines mean
// nothing beyond that, so a line of too few or too many fields shifts the fields after it.
// Failures raise their runtime error (62 past the end of the data, 6 for a number out of
// range); a failed read() has raised 75 already.

#include <cstdint>
#include <string>

#include "console/files/file_input.h"

namespace zelkor::console::detail {

// True when the field was read into the variable. Past the end of the data the variable
// becomes the empty text; after a failed read() it keeps its value.
bool read_text_field(InputBuffer& in, std::string& variable);

// True when the field was read; `value` is 0 after any failure.
bool read_int64_field(InputBuffer& in, std::int64_t& value);

// At the end of a reading: the room its fields took is given back, but for a small bound.
void release_field_room();

}  // namespace zelkor::console::detail
