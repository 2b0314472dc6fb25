// A moving boat leaves rings on the water behind it (and small ones at the bow), more often
// and wider the faster it goes.
#pragma once

#include "platform/engine.h"

class FishingScript;

class BoatWake : public Behaviour {
 public:
  Ref<FishingScript> fishing;  // makes the water rings
  void Update() override;

 private:
  float wait_ = 0;
};
