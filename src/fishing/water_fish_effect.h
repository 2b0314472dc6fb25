// The wake of a fighting fish: follows the fish holder on the water surface while the fish
// is hooked in the water.
#pragma once

#include "platform/object.h"

class FishManager;

class WaterFishEffect : public Behaviour {
 public:
  Ref<GameObject> water;  // tagged "Water"
  Ref<GameObject> fish;   // the object named "FishContainer"
  Ref<FishManager> fishManager;
  Ref<GameObject> wake;   // what is shown while the fish fights (a child); may be empty

  void Start() override;
  void Update() override;
};
