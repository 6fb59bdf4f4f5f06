#pragma once

// A last line without its line end, and the bytes that end it before the next line goes in.
// The system copies a write into the file one page at a time and lets a kill stop it between
// two pages, so a line that spans a page boundary can be left cut there; a file edited by hand
// may end anywhere without a line end. The next line appended would run on from such a line,
// and the field reader would then read every later record of the file one field off. Before
// it appends, the writer therefore ends the last line first (the ending it hands to
// console::open_file): a cut line in the writers' form
// with the fewest bytes that make it a whole record of four fields (empty texts and zeros in
// place of what is missing, so a cut record adds nothing to a record count and at most the
// digits of its score that were written to a tally), any other line with CR LF alone
// (the append's own ending).

#include <string>
#include <string_view>

namespace zelkor::learning {

// The bytes that end `tail`, the bytes of a file after its last line end, when they are the
// start of a record line in the writers' form and not the whole of one; else nothing.
std::string completion_of_cut_line(std::string_view tail);

}  // namespace zelkor::learning
