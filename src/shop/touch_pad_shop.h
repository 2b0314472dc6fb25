// The swipe area over the shop's preview: a sideways swipe of more than 5 % of the pad's
// width steps the browser once per touch (to the right: the previous item).
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_events.h"

class TouchPadShop : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IBeginDragHandler,
                     public IDragHandler {
 public:
  Vec2 startPoint, currentPoint;  // normalised to the pad (0..1 on each axis)
  bool block = false;             // this touch already made its step
  float threshold = 0.05f;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  Vec2 Normalised(Vec2 screen) const;
};
