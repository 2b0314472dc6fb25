// A place in the water with extra fish; now and then a fish jumps there.
#pragma once

#include "platform/object.h"

class FishingScript;

class FishZone : public Behaviour {
 public:
  float Radius = 1;  // from the object's x scale at start
  bool isFx = false;  // a jump is scheduled
  Ref<FishingScript> fishingScript;

  // A water ring somewhere in the zone, when the camera is near and no ring exists.
  void AddFishJumpEffect();

  void Start() override;
  void Update() override;
};
