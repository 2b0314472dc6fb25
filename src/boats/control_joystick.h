// Test controller: moves its object with one joystick and turns it with another.
#pragma once

#include "boats/joystick.h"
#include "platform/object.h"

class ControlJoystick : public Behaviour {
 public:
  Ref<Joystick> leftJoystick;
  Ref<Joystick> rightJoystick;
  float speed = 5;
  float speedRotate = 150;
  void Update() override;
};
