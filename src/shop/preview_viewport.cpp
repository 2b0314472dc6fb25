/*
 * Converts the widget's pixel rectangle into the camera's fractional viewport on each late update,
 * first trimming equal strips off both sides if it is too wide.
 */
#include "shop/preview_viewport.h"

void PreviewViewport::LateUpdate() {
  if (!camera || !area) return;
  const Vec2 screen = ScreenSize();
  if (screen.x <= 0 || screen.y <= 0) return;
  Rect r = area->screenRect();
  if (r.width <= 1 || r.height <= 1) return;
  if (r.width > r.height * widestRatio) {
    const float w = r.height * widestRatio;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  }
  camera->rect = Rect{r.x / screen.x, r.y / screen.y, r.width / screen.x, r.height / screen.y};
}
