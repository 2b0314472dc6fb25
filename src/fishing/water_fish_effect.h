// The wake of a fighting fish: follows the fish holder on the water surface while the fish
// is hooked in the water, with the fish's dark shape just under the surface turned the way
// it swims and sized as the fish on the hook.
#pragma once

#include "platform/math.h"
#include "platform/object.h"

class FishManager;

class WaterFishEffect : public Behaviour {
 public:
  Ref<GameObject> water;  // tagged "Water"
  Ref<GameObject> fish;   // the object named "FishContainer"
  Ref<FishManager> fishManager;
  Ref<GameObject> wake;   // what is shown while the fish fights (a child); may be empty
  Ref<GameObject> shadow; // the fish's shape under the surface (a child, one unit long); may be empty

  void Start() override;
  void Update() override;

 private:
  Vec3 last_;
  float heading_ = 0;
  bool haveLast_ = false;
};
