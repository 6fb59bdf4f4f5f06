#pragma once

// A record line that a kill cut short. The system copies a write into the file one page at a
// time and lets a kill stop it between two pages, so a line that spans a page boundary can be
// left cut there, however it was written. The next line appended would then run on from the
// cut one and both records would be lost, or shift the fields of every record after them.
// Before it appends, the writer therefore ends such a line with the fewest bytes that make
// it a whole record of four fields: empty texts and zeros in place of what is missing, so a
// cut record adds nothing to a record count and at most the digits of its score that were
// written to a tally.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace zelkor::console::detail {

// The bytes that end `tail`, the bytes of a file after its last line end, when they are the
// start of a record line in the writers' form and not the whole of one; else nothing.
std::string completion_of_cut_line(std::string_view tail);

// What completion_of_cut_line gives for the end of the regular file of `size` bytes open on
// `fd`, when the file ends at a page boundary, where alone a kill can cut a line; else
// nothing. Reads the end of the file on a descriptor of its own, since `fd` may be open for
// writing only.
std::string completion_at_end_of_file(int fd, off_t size);

}  // namespace zelkor::console::detail
