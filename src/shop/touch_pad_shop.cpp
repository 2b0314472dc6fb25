/*
 * Turns a sideways drag into one step of the shop browser. OnPointerDown stores the start in
 * fractions of the pad, and OnDrag compares each new position with it. Once a step is made, block
 * ignores further drags until the pointer goes up or down.
 */
#include "shop/touch_pad_shop.h"

#include "platform/ui.h"
#include "shop/shop_manager_script.h"

Vec2 TouchPadShop::Normalised(Vec2 screen) const {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return {};
  Rect r = rt->screenRect();
  if (r.width <= 0 || r.height <= 0) return {};
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
}

void TouchPadShop::OnPointerDown(PointerEventData& e) {
  startPoint = currentPoint = Normalised(e.position);
  block = false;
}

void TouchPadShop::OnPointerUp(PointerEventData&) { block = false; }

void TouchPadShop::OnBeginDrag(PointerEventData&) {}

void TouchPadShop::OnDrag(PointerEventData& e) {
  if (block) return;
  currentPoint = Normalised(e.position);
  ShopManagerScript* shop = ShopManagerScript::Instance();
  if (!shop) return;
  // On a pad 400 pixels wide the drag must exceed 20 pixels.
  if (currentPoint.x - startPoint.x > threshold) {
    shop->LeftButton();
    block = true;
  } else if (startPoint.x - currentPoint.x > threshold) {
    shop->RightButton();
    block = true;
  }
}
