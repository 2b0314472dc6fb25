// One fish on the sonar's screen: swims from one side to the other and is gone.
#pragma once

#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

class SonarDisplay;

class SonarFish : public Behaviour {
 public:
  Vec3 localPosition;  // in screen units (SonarDisplay::ScreenToPanel)
  Vec3 swimTo;
  float velocity = 0.1f;  // screen units per second
  Ref<Text> fishText;
  Ref<GameObject> fishObject;  // the fish picture
  Ref<SonarDisplay> display;

  void Update() override;
  void LateUpdate() override;

 private:
  bool gone_ = false;
};
