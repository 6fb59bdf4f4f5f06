#pragma once

// freeglut's key events as keys of the game's key buffer. A character key is its code (a
// typed Latin-1 character becomes the screen byte that shows it); any other key is an
// extended key, which line entry ignores but "press any key" takes. Shift, Ctrl, Alt, Super
// and Num Lock pressed alone are no keys, as on a PC keyboard.

#include <optional>

#include "console/key_buffer.h"

namespace zelkor::console::window {

// From glutKeyboardFunc.
Key key_from_character(unsigned char character);
// From glutSpecialFunc (a GLUT_KEY_ value).
std::optional<Key> key_from_special(int glut_key);
// Whether a GLUT_KEY_ value moves the focus of an error box (Left, Right).
bool moves_box_focus(int glut_key);

}  // namespace zelkor::console::window
