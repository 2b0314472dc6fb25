// A circular gauge: value in [0, 1] drawn as a filled arc of its picture.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/object.h"

class CircleProgress : public Behaviour {
 public:
  float value = 0;
  Ref<Image> fill;  // the arc's picture (this object's when empty)

  void SetValue(float v);
  void Awake() override;
  void LateUpdate() override;
};
