// Keeps the float readable at any distance: it grows with its distance to the main camera.
#pragma once

#include "platform/object.h"

class FishingScript;

class FloatScript : public Behaviour {
 public:
  Ref<FishingScript> fishing;

  void Update() override;
};
