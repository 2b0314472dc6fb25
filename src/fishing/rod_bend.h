// Bends a rod model's bones into a curve from a sideways and a vertical angle.
#pragma once

#include <vector>

#include "platform/object.h"

class RodBend : public Behaviour {
 public:
  float angle_x = 0;  // sideways, degrees
  float angle_y = 0;  // vertical, degrees
  float bend_factor = 0.1f;
  std::vector<Ref<GameObject>> Bones;  // butt to tip
  float Bowing_z = 0, Bowing_y = 0;

  void ResetBend();
  void FixedUpdate() override;
};
