#include "console/window/key_translation.h"

#include <GL/freeglut.h>

#include "console/window/font.h"

namespace zelkor::console::window {

Key key_from_character(unsigned char character) {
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
      return Key{static_cast<std::uint8_t>(glut_key & 0xFF), true};
  }
}

bool moves_box_focus(int glut_key) {
  return glut_key == GLUT_KEY_LEFT || glut_key == GLUT_KEY_RIGHT;
}

}  // namespace zelkor::console::window
