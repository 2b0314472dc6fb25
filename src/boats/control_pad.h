// Test controller: moves its object with one touch pad and turns it with another.
#pragma once

#include "boats/touch_pad.h"
#include "platform/object.h"

class ControlPad : public Behaviour {
 public:
  Ref<TouchPad> leftPad;
  Ref<TouchPad> rightPad;
  float speed = 5;
  float speedRotate = 150;
  void Update() override;
};
