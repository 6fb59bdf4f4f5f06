#pragma once

// The error box of the window: a caption, the lines of its text and its buttons (Yes and No,
// or OK), drawn in the cells of the frame over the text screen. While it is up it takes
// every key and click of the window; the game's key buffer gets none. X11 has no
// system-modal box, and this one needs no window manager.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/window/frame.h"

namespace zelkor::console::window {

class ErrorBox {
 public:
  enum class Kind { YesNo, Ok };

  // `text` may hold line ends ("\n"); each piece is one line of the box.
  ErrorBox(Kind kind, std::string_view caption, std::string_view text);

  // A typed character: Y or N, Enter or Space for the focused button, Esc for No (or OK),
  // Tab to move the focus. Returns the answer when the key gives one (OK answers true).
  std::optional<bool> press(std::uint8_t character);
  // Left, Right: the other button takes the focus.
  void move_focus();
  // A click on the cell at row, column (1-based, on a frame of `rows` rows).
  std::optional<bool> click(int rows, int row, int column) const;

  void draw(Frame& frame) const;

  bool yes_focused() const { return yes_focused_; }

 private:
  struct Button {
    int row;
    int first_column;
    int last_column;
    bool answer;
    std::string label;
  };
  struct Layout {
    int top, left, width, height;  // the whole box, border included
    std::vector<Button> buttons;
  };
  Layout layout(int rows) const;

  Kind kind_;
  std::string caption_;
  std::vector<std::string> lines_;
  bool yes_focused_ = true;
};

}  // namespace zelkor::console::window
