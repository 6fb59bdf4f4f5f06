#pragma once

// One frame of the window: what every cell shows, as the renderer uploads it. A frame is
// composed from a snapshot of the text page (and an error box drawn over it), so the
// renderer never touches the shared page.

#include <array>
#include <cstdint>

#include "console/text_page.h"

namespace zelkor::console::window {

struct FrameCell {
  std::uint8_t code = ' ';
  std::uint8_t attributes = 0;  // kInverse
};

constexpr std::uint8_t kInverse = 1;  // ink background, black glyph

struct Frame {
  static constexpr int kColumns = TextPage::kColumns;
  static constexpr int kMaxRows = TextPage::kMaxRows;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = 16;

  // Row-major from the top left; only the first `rows` rows are shown.
  std::array<FrameCell, kColumns * kMaxRows> cells{};
  int rows = 25;
  // Brightness of the ink, 0..255: white for the game's screen, grey for the start page.
  std::uint8_t ink = 170;

  int width_pixels() const { return kColumns * kCellWidth; }
  int height_pixels() const { return rows * kCellHeight; }
  FrameCell& at(int row, int column) {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
  const FrameCell& at(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
};

// The renderer uploads the cells as they lie in memory: two bytes per cell, no padding.
static_assert(sizeof(FrameCell) == 2);
static_assert(sizeof(Frame::cells) == Frame::kColumns * Frame::kMaxRows * 2);

constexpr std::uint8_t kWhiteInk = 255;
constexpr std::uint8_t kGreyInk = 170;

// The page as the window shows it: its cells, its colour, and the steady block cursor of
// line entry in the cell the next typed key takes.
Frame compose_frame(const TextPage& page);

}  // namespace zelkor::console::window
