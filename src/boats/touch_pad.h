// A square touch area reporting the finger's offset from its centre as two axes.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

class TouchPad : public Behaviour {
 public:
  Vec2 virtualAxes;
  Vec2 imagePad{200, 200};  // the pad's size in pixels
  Color imageColor = Color(1, 1, 1, 0.15f);

  void Drag(Vec2 screen);
  void PointerUp();
};
