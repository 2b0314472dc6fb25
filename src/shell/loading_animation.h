// The loading spinner: two rings turning clockwise at different speeds.
#pragma once

#include "platform/object.h"

class LoadingAnimation : public Behaviour {
 public:
  Ref<GameObject> OuterCircle;
  Ref<GameObject> InnerCircle;
  void Update() override;
};
