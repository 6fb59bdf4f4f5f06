/*
 * Keeps an error box's caption, text lines and button focus, and recomputes its placement from the
 * frame height on every click or draw, so click and draw agree on where the buttons are. Each line
 * is cut to the allowed width at construction. Keys map to answers by kind, and draw paints the
 * box in inverse cells over an already composed frame, clipping what falls outside it.
 */
#include "console/window/error_box.h"

#include <algorithm>

namespace zelkor::console::window {

namespace {

constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kTab = 9;
// Blanks between the border and the text, and between two buttons.
constexpr int kPadding = 2;
constexpr int kButtonGap = 3;
// The box keeps a column of the screen free on either side.
constexpr int kMaxInnerWidth = Frame::kColumns - 2 - 2 * kPadding - 2;

std::string fit(std::string_view line) {
  return std::string(line.substr(0, static_cast<std::size_t>(kMaxInnerWidth)));
}

}  // namespace

ErrorBox::ErrorBox(Kind kind, std::string_view caption, std::string_view text)
    : kind_(kind), caption_(fit(caption)) {
  for (;;) {
    // A text ending in a line end yields an empty last line; an empty text still yields one line.
    const auto end = text.find('\n');
    lines_.push_back(fit(text.substr(0, end)));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::optional<bool> ErrorBox::press(std::uint8_t character) {
  if (kind_ == Kind::Ok) {
    if (character == kEnter || character == ' ' || character == kEscape || character == 'o' ||
        character == 'O') {
      return true;
    }
    return std::nullopt;
  }
  switch (character) {
    case 'y':
    case 'Y':
      return true;
    case 'n':
    case 'N':
    case kEscape:
      return false;
    case kEnter:
    case ' ':
      return yes_focused_;
    case kTab:
      move_focus();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void ErrorBox::move_focus() {
  if (kind_ == Kind::YesNo) yes_focused_ = !yes_focused_;
}

ErrorBox::Layout ErrorBox::layout(int rows) const {
  Layout l{};
  std::vector<std::string> labels;
  if (kind_ == Kind::YesNo) {
    labels = {"[ Yes ]", "[ No ]"};
  } else {
    labels = {"[ OK ]"};
  }
  int buttons_width = 0;
  for (const auto& label : labels) buttons_width += static_cast<int>(label.size());
  // For YesNo, 7 + 6 + 3 = 16 cells; OK alone is 6 cells with no gap.
  buttons_width += kButtonGap * static_cast<int>(labels.size() - 1);

  int inner = std::max(static_cast<int>(caption_.size()), buttons_width);
  for (const auto& line : lines_) inner = std::max(inner, static_cast<int>(line.size()));
  // A longest line of 30 cells gives a box 36 wide.
  l.width = inner + 2 * kPadding + 2;
  // Border, caption, border, the lines, a blank row, the buttons, border.
  l.height = 3 + static_cast<int>(lines_.size()) + 3;
  // A width of 36 gives left (80 - 36) / 2 + 1 = 23 and right 58; at the widest, 78, left is 2 and
  // right 79, so columns 1 and 80 stay free.
  l.left = (Frame::kColumns - l.width) / 2 + 1;
  // On a short frame the top is held at row 1; the height is not limited, so draw clips rows below
  // the frame.
  l.top = std::max(1, (rows - l.height) / 2 + 1);

  int column = l.left + (l.width - buttons_width) / 2;
  // The second-last row: after the text lines and the blank row, above the bottom border.
  const int row = l.top + l.height - 2;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const int width = static_cast<int>(labels[i].size());
    // The first button answers true: Yes, or OK.
    l.buttons.push_back({row, column, column + width - 1, i == 0, labels[i]});
    column += width + kButtonGap;
  }
  return l;
}

std::optional<bool> ErrorBox::click(int rows, int row, int column) const {
  for (const Button& b : layout(rows).buttons) {
    if (row == b.row && column >= b.first_column && column <= b.last_column) return b.answer;
  }
  return std::nullopt;
}

void ErrorBox::draw(Frame& frame) const {
  const Layout l = layout(frame.rows);
  // Rows are clipped here; put clips columns.
  const int bottom = std::min(frame.rows, l.top + l.height - 1);
  const int right = l.left + l.width - 1;
  auto put = [&](int row, int column, std::uint8_t code, bool inverse) {
    if (row < 1 || row > frame.rows || column < 1 || column > Frame::kColumns) return;
    frame.at(row, column) = FrameCell{code, inverse ? kInverse : std::uint8_t{0}};
  };
  auto text = [&](int row, int column, const std::string& s, bool inverse) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      put(row, column + static_cast<int>(i), static_cast<std::uint8_t>(s[i]), inverse);
    }
  };
  for (int row = l.top; row <= bottom; ++row) {
    const bool border_row = row == l.top || row == l.top + 2 || row == l.top + l.height - 1;
    for (int column = l.left; column <= right; ++column) {
      std::uint8_t code = ' ';
      if (border_row) {
        code = (column == l.left || column == right) ? '+' : '-';
      } else if (column == l.left || column == right) {
        code = '|';
      }
      put(row, column, code, true);
    }
  }
  const int text_left = l.left + 1 + kPadding;
  text(l.top + 1, text_left, caption_, true);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    text(l.top + 3 + static_cast<int>(i), text_left, lines_[i], true);
  }
  for (const Button& b : l.buttons) {
    // The focused button stands out in the screen's own colours.
    const bool focused = kind_ == Kind::Ok || b.answer == yes_focused_;
    text(b.row, b.first_column, b.label, !focused);
  }
}

}  // namespace zelkor::console::window
