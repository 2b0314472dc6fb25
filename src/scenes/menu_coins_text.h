// The coin balance in a text, kept current every frame.
#pragma once

#include "platform/object.h"

class MenuCoinsText : public Behaviour {
 public:
  void LateUpdate() override;
};

