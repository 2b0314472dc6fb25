/*
 * Pins both anchors to a lower corner and sets the offset inward, then syncs the rectangle so
 * callers can read its new position.
 */
#include "boats/screen_side.h"

void PlaceOnSide(RectTransform* rect, const std::string& side) {
  if (!rect) return;
  const float y = rect->anchoredPosition().y;
  if (side == "Left") {
    rect->anchorMin = rect->anchorMax = Vec2(0, 0);
    rect->SetAnchoredPosition(Vec2(150, y));
  } else if (side == "Right") {
    rect->anchorMin = rect->anchorMax = Vec2(1, 0);
    rect->SetAnchoredPosition(Vec2(-150, y));
  } else {
    return;
  }
  rect->Sync();
}
