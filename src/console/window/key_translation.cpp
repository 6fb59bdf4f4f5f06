/*
 * Maps freeglut's key reports to keys of the key buffer, and both freeglut's special keys and the
 * key watch's X keysyms to the commands that pause or stop the program. The window backend feeds
 * typed and special keys through here, and the key watch hands its keysyms to command_from_x_key.
 */
#include "console/window/key_translation.h"

#include <GL/freeglut.h>
#include <X11/X.h>
#include <X11/keysym.h>

#include "console/window/font.h"

namespace zelkor::console::window {

Key key_from_character(unsigned char character) {
  // Bytes below 0x80 stay as they are. A Latin-1 byte with a screen code becomes that code, and
  // any other byte goes on as an extended key.
  if (character < 0x80) return Key{character, false};
  if (const auto code = code_for_latin1(character)) return Key{*code, false};
  return Key{character, true};
}

std::optional<Key> key_from_special(int glut_key) {
  switch (glut_key) {
    case GLUT_KEY_SHIFT_L:
    case GLUT_KEY_SHIFT_R:
    case GLUT_KEY_CTRL_L:
    case GLUT_KEY_CTRL_R:
    case GLUT_KEY_ALT_L:
    case GLUT_KEY_ALT_R:
    case GLUT_KEY_SUPER_L:
    case GLUT_KEY_SUPER_R:
    case GLUT_KEY_NUM_LOCK:
      return std::nullopt;
    default:
      // Any other special key keeps only its low byte and is flagged extended, so it is never read
      // as the character with that code.
      return Key{static_cast<std::uint8_t>(glut_key & 0xFF), true};
  }
}

bool moves_box_focus(int glut_key) {
  return glut_key == GLUT_KEY_LEFT || glut_key == GLUT_KEY_RIGHT;
}

KeyCommand command_from_x_key(unsigned long keysym, unsigned int state) {
  switch (keysym) {
    case XK_Break:
      return KeyCommand::stop;
    case XK_Pause:
      // A keymap without a Break level still means Break with Control held.
      return (state & ControlMask) != 0 ? KeyCommand::stop : KeyCommand::pause;
    default:
      return KeyCommand::none;
  }
}

KeyCommand command_from_special(int glut_key, int glut_modifiers) {
  // Ctrl+Alt+F4 belongs to the desktop (a console switch), not to the game.
  const bool alt_alone =
      (glut_modifiers & GLUT_ACTIVE_ALT) != 0 && (glut_modifiers & GLUT_ACTIVE_CTRL) == 0;
  return glut_key == GLUT_KEY_F4 && alt_alone ? KeyCommand::stop : KeyCommand::none;
}

}  // namespace zelkor::console::window
