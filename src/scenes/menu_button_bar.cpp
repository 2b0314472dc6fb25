#include "scenes/menu_button_bar.h"

#include <algorithm>
#include <cmath>

#include "scenes/orientation_layout.h"

MenuButtonBar::Layout MenuButtonBar::For(bool portrait, float canvasWidth, int buttons) {
  const int n = std::max(1, buttons);
  if (portrait) {
    // Two wide columns for a few buttons, three narrower ones for more.
    if (n <= 4) return {{330, 150}, {20, 20}, true, 2};
    const float w = std::floor((canvasWidth - 40 - 2 * 16) / 3);
    return {{std::min(w, 230.0f), 140}, {16, 16}, true, 3};
  }
  const float margin = 48, gap = 18;
  const float avail = canvasWidth - margin;
  auto width = [&](int perRow) { return std::floor((avail - gap * static_cast<float>(perRow - 1)) / perRow); };
  // One row while the buttons keep a comfortable width, else two.
  if (width(n) >= 150 || n == 1) return {{std::min(210.0f, width(n)), 136}, {gap, 0}, false, 1};
  const int perRow = (n + 1) / 2;
  return {{std::min(210.0f, width(perRow)), 120}, {gap, 14}, false, 2};
}

void MenuButtonBar::Fit(bool force) {
  if (!grid) return;
  int shown = 0;
  for (Transform* child : transform().children())
    if (child->gameObject()->activeSelf()) ++shown;
  const Vec2 screen = ScreenSize();
  // The safe part of the screen is what the row must fit (a notch takes some of a landscape width).
  const Rect safe = ScreenSafeRect();
  const Vec2 key{safe.width, safe.height};
  if (!force && key.x == screen_.x && key.y == screen_.y && shown == buttons_) return;
  screen_ = key;
  buttons_ = shown;
  const bool portrait = screen.y > screen.x;
  // Portrait canvases keep 720 units of the screen's width, landscape ones 720 units of its height.
  const float canvasWidth = screen.x <= 0 || screen.y <= 0 ? 720.0f
                            : portrait                     ? 720.0f * safe.width / screen.x
                                                           : 720.0f * safe.width / screen.y;
  const Layout l = For(portrait, canvasWidth, shown);
  grid->cellSize = l.cell;
  grid->spacing = l.spacing;
  grid->constraint =
      l.columns ? GridLayoutGroup::Constraint::FixedColumnCount : GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = l.count;
  grid->startCorner = portrait ? GridLayoutGroup::Corner::LowerLeft : GridLayoutGroup::Corner::UpperLeft;
}
