// On the end of the line (the float point, a box trigger): a bottom contact far enough out
// while fishing snags the line and switches the close-up cameras off.
#pragma once

#include "platform/object.h"

class FishingScript;

class FloatPointCollision : public Behaviour {
 public:
  Ref<FishingScript> fishing;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};
