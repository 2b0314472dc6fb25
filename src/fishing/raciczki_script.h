// The angler animation driver: turns the fishing mode into the parameters of the angler's
// animation and ends the cast animation by switching to fishing a second later.
#pragma once

#include "fishing/fishing_links.h"

class FishingScript;

class RaciczkiScript : public Behaviour {
 public:
  Ref<Animator> Animator_;
  Ref<FishingScript> fishingScript;

  // Mode = Fishing; runs as the delayed call "SetToFishing".
  void SetToFishing();

  void Start() override;
  void Update() override;
};
