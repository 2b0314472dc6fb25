// The fish held in both hands after the net: bigger fish spread the hands apart.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/object.h"

class FishManager;

class HandsOfFish : public Behaviour {
 public:
  Ref<GameObject> LeftHand, RightHand;
  Ref<GameObject> FishCube;  // the holder the fish model is moved under
  float HandScale = 0;
  float LeftHandStartXpos = 0, RightHandStartXpos = 0;
  Ref<GameObject> CastFish;  // the fish model shown
  Ref<FishManager> fishManager;

  void OnEnable() override;
  void Update() override;

 private:
  bool startRecorded_ = false;
};
