// A square touch area reporting the finger's offset from its centre as two axes.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

#include "platform/ui.h"

class TouchPad : public Behaviour
    , public IPointerDownHandler, public IPointerUpHandler, public IDragHandler
{
 public:
  Vec2 virtualAxes;
  Vec2 imagePad{200, 200};  // the pad's size in pixels (its rectangle's, from start)
  Color imageColor = Color(1, 1, 1, 0.15f);  // the colour its picture shows

  void Start() override;
  void OnPointerDown(PointerEventData& e) override { (void)e; }
  void OnDrag(PointerEventData& e) override { Drag(e.position); }
  void OnPointerUp(PointerEventData& e) override { (void)e; PointerUp(); }

  void Drag(Vec2 screen);
  void PointerUp();

 private:
  void ShowColor();
};
