// Keys of the window as keys of the game, and the font table they are shown with.

#include <GL/freeglut.h>
#include <gtest/gtest.h>
// After gtest: X.h defines None, a name gtest uses.
#include <X11/X.h>
#include <X11/keysym.h>

#include <set>

#include "console/window/font.h"
#include "console/window/key_translation.h"

namespace zelkor::console::window {
namespace {

TEST(Keys, CharacterKeysKeepTheirCodesControlCodesIncluded) {
  for (unsigned char c : {'a', 'Z', '0', ',', ' ', '\x1b', '\x03', '\b', '\t', '\r', '\x7f'}) {
    EXPECT_EQ(key_from_character(c), (Key{c, false})) << int{c};
  }
}

TEST(Keys, ALatin1CharacterBecomesTheScreenByteThatShowsIt) {
  // U+00E9 and U+00C9: a lower- and an upper-case letter the console font has.
  for (unsigned char latin1 :
       {static_cast<unsigned char>(0xE9), static_cast<unsigned char>(0xC9)}) {
    const Key key = key_from_character(latin1);
    EXPECT_FALSE(key.extended);
    EXPECT_GE(key.code, 0x80) << "not an ASCII or control code";
    EXPECT_NE(glyph(key.code), glyph('?'));
  }
  EXPECT_NE(key_from_character(0xE9).code, key_from_character(0xC9).code);
  // A non-breaking space shows as a blank.
  EXPECT_EQ(key_from_character(0xA0), (Key{' ', false}));
}

TEST(Keys, SpecialKeysAreExtendedButModifiersAloneAreNoKeys) {
  for (int k : {GLUT_KEY_F1, GLUT_KEY_F12, GLUT_KEY_LEFT, GLUT_KEY_HOME, GLUT_KEY_INSERT,
                GLUT_KEY_DELETE}) {
    const auto key = key_from_special(k);
    ASSERT_TRUE(key.has_value()) << k;
    EXPECT_TRUE(key->extended) << k;
  }
  for (int k : {GLUT_KEY_SHIFT_L, GLUT_KEY_SHIFT_R, GLUT_KEY_CTRL_L, GLUT_KEY_CTRL_R,
                GLUT_KEY_ALT_L, GLUT_KEY_ALT_R, GLUT_KEY_SUPER_L, GLUT_KEY_NUM_LOCK}) {
    EXPECT_FALSE(key_from_special(k).has_value()) << k;
  }
}

TEST(Keys, PauseHoldsAndBreakStopsAsTheXServerReportsThem) {
  const struct {
    unsigned long keysym;
    unsigned int state;
    KeyCommand command;
  } cases[] = {
      {XK_Pause, 0, KeyCommand::pause},
      {XK_Pause, ShiftMask | Mod1Mask, KeyCommand::pause},
      {XK_Break, ControlMask, KeyCommand::stop},  // Control+Pause, as XLookupString gives it
      {XK_Break, 0, KeyCommand::stop},
      {XK_Pause, ControlMask, KeyCommand::stop},  // a keymap with no Break level
      {XK_F4, Mod1Mask, KeyCommand::none},        // freeglut reports Alt+F4 itself
      {XK_p, 0, KeyCommand::none},
      {XK_Scroll_Lock, ControlMask, KeyCommand::none},
      {NoSymbol, 0, KeyCommand::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(command_from_x_key(c.keysym, c.state), c.command)
        << "keysym 0x" << std::hex << c.keysym << " state 0x" << c.state;
  }
}

TEST(Keys, AltF4StopsButNotWithControlAndNoOtherSpecialKeyDoes) {
  const struct {
    int glut_key;
    int modifiers;
    KeyCommand command;
  } cases[] = {
      {GLUT_KEY_F4, GLUT_ACTIVE_ALT, KeyCommand::stop},
      {GLUT_KEY_F4, GLUT_ACTIVE_ALT | GLUT_ACTIVE_SHIFT, KeyCommand::stop},
      {GLUT_KEY_F4, 0, KeyCommand::none},
      {GLUT_KEY_F4, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, KeyCommand::none},
      {GLUT_KEY_F3, GLUT_ACTIVE_ALT, KeyCommand::none},
      {GLUT_KEY_F5, GLUT_ACTIVE_ALT, KeyCommand::none},
      {GLUT_KEY_ALT_L, GLUT_ACTIVE_ALT, KeyCommand::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(command_from_special(c.glut_key, c.modifiers), c.command)
        << "key " << c.glut_key << " modifiers " << c.modifiers;
  }
}

TEST(Font, PrintableCharactersHaveDistinctGlyphsAndTheBlankIsEmpty) {
  std::set<Glyph> seen;
  for (int c = 0x21; c <= 0x7E; ++c) {
    const Glyph& g = glyph(static_cast<std::uint8_t>(c));
    EXPECT_NE(g, Glyph{}) << "'" << static_cast<char>(c) << "' is blank";
    EXPECT_TRUE(seen.insert(g).second) << "'" << static_cast<char>(c) << "' looks like another";
  }
  EXPECT_EQ(glyph(' '), Glyph{});
  // Control codes show a glyph of their own (Esc is an arrow in VGA fonts).
  EXPECT_NE(glyph(27), Glyph{});
  EXPECT_EQ(seen.count(glyph(27)), 0u);
}

}  // namespace
}  // namespace zelkor::console::window
