#pragma once

// Keyboard line entry into one variable: keys from the key buffer (typed-ahead keys first),
// echoed on the page with a steady block cursor after them; Enter ends the entry and the line.
// The caller has printed its prompt and "? ".

#include <cstdint>
#include <string>

namespace zelkor::console {

void input_values(std::string& variable);
void input_values(std::int64_t& variable);
void input_values(std::int16_t& variable);

}  // namespace zelkor::console
