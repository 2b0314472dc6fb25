// The swipe area over the market's preview: a drag of more than a twentieth of its width
// to the right shows the previous fish, to the left the next; one step per touch.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui_events.h"

class TouchPadMarket : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  Vec2 startPoint;    // normalised to the pad (0..1 on each axis)
  Vec2 currentPoint;
  bool block = false;  // a step was made during this touch
  float threshold = 0.05f;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

 private:
  Vec2 Normalised(Vec2 screen) const;
};
