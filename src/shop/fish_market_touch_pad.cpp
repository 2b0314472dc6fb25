/*
 * Turns a drag into one step of the market screen. Pointer down stores the start and clears block;
 * OnDrag compares with that start and sets block once a step is made.
 */
#include "shop/fish_market_touch_pad.h"

#include "platform/ui.h"
#include "shop/fish_market_manager.h"

Vec2 TouchPadMarket::Normalised(Vec2 screen) const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Rect r = rt->screenRect();
  // An area without size gives the zero point, avoiding a division by zero.
  if (r.width <= 0 || r.height <= 0) return {};
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
}

void TouchPadMarket::OnPointerDown(PointerEventData& e) {
  startPoint = currentPoint = Normalised(e.position);
  block = false;
}

void TouchPadMarket::OnDrag(PointerEventData& e) {
  currentPoint = Normalised(e.position);
  if (block) return;
  MarketManagerScript* m = engine().FindObjectOfType<MarketManagerScript>(true);
  if (!m) return;
  // With x going from 0.40 to 0.46 the move is 0.06, above 0.05, so the previous fish is shown.
  if (currentPoint.x - startPoint.x > threshold) {
    block = true;
    m->LeftFishLoad();
  } else if (startPoint.x - currentPoint.x > threshold) {
    block = true;
    m->RightFishLoad();
  }
}

void TouchPadMarket::OnPointerUp(PointerEventData&) { block = false; }
