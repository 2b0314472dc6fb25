// After dark the angler's lantern glows and lights a pool of ground round him, and on a clear
// or cloudy night the moon stands low over the water ahead; by day both are out.
#pragma once

#include "platform/engine.h"
#include "platform/render.h"

class NightLights : public Behaviour {
 public:
  MaterialPtr glass;        // the lantern's glass, made to glow
  Ref<GameObject> pool;     // the warm light on the ground
  Ref<GameObject> moon;
  bool midnightSun = false;  // no night at all: the lantern and the moon stay out

  void Start() override { Refresh(); }
  void Update() override;
  // Night by the device clock: from a quarter to nine in the evening to half past five.
  static bool IsNight(float hour);

 private:
  void Refresh();
  int lastKey_ = -1;
};
