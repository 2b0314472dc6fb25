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

std::vector<MenuButtonBar::Place> MenuButtonBar::Places(const Layout& l, int buttons, Vec2* barSize) {
  const int n = std::max(0, buttons);
  std::vector<Place> out;
  const int lines = std::max(1, l.count);
  const int perRow = std::max(1, l.columns ? lines : (n + lines - 1) / lines);
  const int rows = std::max(1, (n + perRow - 1) / perRow);
  const float width = perRow * l.cell.x + (perRow - 1) * l.spacing.x;
  const int first = n - (rows - 1) * perRow;  // the first row takes what does not fill a row
  int i = 0;
  for (int r = 0; r < rows; ++r) {
    const int inRow = r == 0 ? first : perRow;
    const float w = inRow > 0 ? (width - (inRow - 1) * l.spacing.x) / inRow : l.cell.x;
    for (int c = 0; c < inRow && i < n; ++c, ++i)
      out.push_back({{c * (w + l.spacing.x), r * (l.cell.y + l.spacing.y)}, {w, l.cell.y}});
  }
  if (barSize) *barSize = {width, rows * l.cell.y + (rows - 1) * l.spacing.y};
  return out;
}

void MenuButtonBar::Fit(bool force) {
  std::vector<RectTransform*> shown;
  for (Transform* child : transform().children())
    if (child->gameObject()->activeSelf())
      if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) shown.push_back(rt);
  RectTransform* bar = GetComponent<RectTransform>();
  const Vec2 screen = ScreenSize();
  const int count = static_cast<int>(shown.size());
  // The safe part of the screen is what the row must fit (a notch takes some of a landscape width).
  const Rect safe = ScreenSafeRect();
  const Vec2 key{safe.width, safe.height};
  // The bar's own pose may be put back by its orientation layout: keep its size ours.
  if (!force && key.x == screen_.x && key.y == screen_.y && count == buttons_) {
    if (bar && bar->sizeDelta != barSize_) bar->sizeDelta = barSize_;
    return;
  }
  screen_ = key;
  buttons_ = count;
  const bool portrait = screen.y > screen.x;
  // Portrait canvases keep 720 units of the screen's width, landscape ones 720 units of its height.
  const float canvasWidth = screen.x <= 0 || screen.y <= 0 ? 720.0f
                            : portrait                     ? 720.0f * safe.width / screen.x
                                                           : 720.0f * safe.width / screen.y;
  const std::vector<Place> places = Places(For(portrait, canvasWidth, count), count, &barSize_);
  if (bar) bar->sizeDelta = barSize_;
  for (size_t i = 0; i < shown.size(); ++i) {
    RectTransform* rt = shown[i];
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = places[i].size;
    rt->SetAnchoredPosition({places[i].position.x, -places[i].position.y});
  }
}
