#pragma once

// The screen and keyboard statements of the flow, each with its checkpoint after it. The
// checkpoint takes the caller's line, so an error box names the statement. The other
// statements (assignments, tests, calls of services) are followed by console::checkpoint()
// where they stand; a console service called without it runs inside a statement. Blank
// lines: game/blank_lines.h.

#include <initializer_list>
#include <source_location>
#include <string_view>

#include "console/keyboard.h"
#include "console/lifetime.h"
#include "console/screen.h"

namespace zelkor::statement {

inline void clear_screen(std::source_location where = std::source_location::current()) {
  console::clear_screen();
  console::checkpoint(where);
}

inline void print_line(std::initializer_list<console::PrintItem> items,
                       std::source_location where = std::source_location::current()) {
  console::print_line(items);
  console::checkpoint(where);
}

inline void print_prompt(std::string_view prompt,
                         std::source_location where = std::source_location::current()) {
  console::print_prompt(prompt);
  console::checkpoint(where);
}

template <class Variable>
void input_values(Variable& variable,
                  std::source_location where = std::source_location::current()) {
  console::input_values(variable);
  console::checkpoint(where);
}

}  // namespace zelkor::statement
