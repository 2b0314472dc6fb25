// The free-coins button: shown while a rewarded video is ready and the last paid one is
// SecButtonAds seconds old; a watched video pays 200 coins.
#pragma once

#include "platform/object.h"

class AdsButtonManager : public Behaviour {
 public:
  static constexpr int kCoins = 200;
  Ref<GameObject> AdsButton;
  float SecButtonAds = 120.0f;
  float UpdateLimiter = 1.0f;  // seconds since the last check

  void Update() override;
  // ---- bound to the button
  void OnClick();
  static void OnComplededReward();
};
