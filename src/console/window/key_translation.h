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

// What a key asks of the program instead of being a key: Pause holds the program until the
// next key; Ctrl+Break and Alt+F4 stop it, as closing the window does.
enum class KeyCommand { none, pause, stop };

// From a key press as the X server reports it, for the keys freeglut drops: the keysym that
// XLookupString gives (the modifiers applied: Control turns Pause into Break) and the
// event's modifier state.
KeyCommand command_from_x_key(unsigned long keysym, unsigned int state);
// From freeglut's special-key report with glutGetModifiers() of that moment.
KeyCommand command_from_special(int glut_key, int glut_modifiers);

}  // namespace zelkor::console::window
