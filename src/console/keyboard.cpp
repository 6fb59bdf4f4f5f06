/*
 * Reads one keyboard entry into a variable. Keys go to a LineEntry, which decides whether each is
 * added, erased or refused, and only accepted changes are echoed on the page until Enter ends the
 * line. The typed text is then converted to the variable's kind.
 */
#include "console/keyboard.h"

#include "console/lifetime.h"
#include "console/line_entry.h"
#include "console/screen.h"

namespace zelkor::console {

namespace {

LineEntry read_entry(EntryKind kind) {
  LineEntry entry(kind);
  edit_page([](TextPage& p) { p.show_block_cursor(true); });
  for (;;) {
    const Key key = read_key();
    const std::size_t before = entry.typed().size();
    switch (entry.offer(key)) {
      case LineEntry::Outcome::Added: {
        // Tab can add several blanks, so the echo is the growth of typed() rather than the key
        // itself.
        const std::string added = entry.typed().substr(before);
        edit_page([&](TextPage& p) { p.print_text(added, false); });
        break;
      }
      case LineEntry::Outcome::Erased:
        edit_page([](TextPage& p) { p.erase_previous_cell(); });
        break;
      case LineEntry::Outcome::Refused:
        break;
      case LineEntry::Outcome::Finished:
        edit_page([](TextPage& p) {
          p.show_block_cursor(false);
          p.new_line();
        });
        return entry;
    }
  }
}

}  // namespace

void input_values(std::string& variable) {
  variable = read_entry(EntryKind::Text).text_value();
}

void input_values(std::int64_t& variable) {
  variable = read_entry(EntryKind::Int64).number_value();
}

void input_values(std::int16_t& variable) {
  variable = static_cast<std::int16_t>(read_entry(EntryKind::Int16).number_value());
}

}  // namespace zelkor::console
