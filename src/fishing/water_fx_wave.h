// An expanding ring on the water (float landing, dragged float, fish jumps and splashes).
// Its object's scale is max_size; the ring drawn under it grows and fades, then the ring
// removes itself.
#pragma once

#include "platform/object.h"

class WaterFxWave : public Behaviour {
 public:
  float max_size = 2;
  float lifeTime = 1.6f;  // seconds from appearing to gone
  Ref<GameObject> ring;   // the drawn ring (a child); grows from a fifth to full size

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
};
