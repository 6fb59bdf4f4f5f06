#pragma once

// The screen font: one 8 by 16 glyph per screen byte, converted at build time from a Debian
// console font and compiled into the program. A glyph row is one byte, its top bit the
// leftmost pixel.

#include <array>
#include <cstdint>
#include <optional>

namespace zelkor::console::window {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// Generated: the glyph each screen byte shows, and the screen byte of each Latin-1
// character U+00A0..U+00FF (0 when the font has none a key may enter).
extern const std::array<Glyph, 256> kScreenGlyphs;
extern const std::array<std::uint8_t, 96> kCodeForLatin1;

inline const Glyph& glyph(std::uint8_t code) {
  return kScreenGlyphs[code];
}

inline bool glyph_pixel(std::uint8_t code, int x, int y) {
  return (kScreenGlyphs[code][static_cast<std::size_t>(y)] >> (7 - x) & 1) != 0;
}

// The screen byte that shows a typed Latin-1 character (0xA0..0xFF), if the font has it.
inline std::optional<std::uint8_t> code_for_latin1(std::uint8_t latin1) {
  if (latin1 < 0xA0) return std::nullopt;
  const std::uint8_t code = kCodeForLatin1[static_cast<std::size_t>(latin1 - 0xA0)];
  if (code == 0) return std::nullopt;
  return code;
}

}  // namespace zelkor::console::window
