#pragma once

// The text variables that readings set. A string keeps the room of the longest text it has
// held, so one very long field would hold its memory for the rest of the run; here room
// beyond a small bound is given back as soon as a shorter text takes its place.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelkor::console {

// A variable keeps no more room than this, or than twice its text.
inline constexpr std::size_t kKeptTextRoom = 64 * 1024;

// Frees the text's room; the text becomes empty. What the heap keeps of it goes back to the
// system at trim_released_room().
void release_text_room(std::string& text);
// Gives the system back what the heap keeps of the rooms released since the last call; for
// the end of a reading, so that a file of many long fields trims once, not once a field.
void trim_released_room();

// Before a variable is set to a text of `size` bytes: gives back the room of a much longer
// text it held.
inline void fit_text_room(std::string& variable, std::size_t size) {
  if (variable.capacity() > kKeptTextRoom && variable.capacity() / 2 > size) [[unlikely]] {
    release_text_room(variable);
  }
}

// Sets the variable to the text, as above.
inline void set_read_text(std::string& variable, std::string_view text) {
  fit_text_room(variable, text.size());
// GCC 12 sees an overlap of the copy inside std::string::assign where there is none, once the
// record reading has inlined this with texts of a known length (GCC bug 105329).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  variable.assign(text);
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ < 13
#pragma GCC diagnostic pop
#endif
}

}  // namespace zelkor::console
