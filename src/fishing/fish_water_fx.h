// On each fish model: when the fish breaks into the water it makes a ring, a splash and
// its splash sound, sized by the fish.
#pragma once

#include "platform/object.h"

class FishingScript;
class SoundPlayer;

class FishWaterFX : public Behaviour {
 public:
  Ref<FishingScript> fishingScript;
  Ref<SoundPlayer> soundPlayer;
  Ref<GameObject> water;  // tagged "Water"

  // Ring size for a fish of this x scale: scale x 0.5 within [1, 2.5].
  static float RingSize(float xScale);

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
};
