// Carries the day's offer of the lucky wheel to the main menu. The profile counts a new day
// of play on the first frame of the run, while the start screen shows; the wheel belongs over
// the menu, so the offer waits (surviving the scene change) until the menu is up.
#pragma once

#include <string>

#include "platform/object.h"

class LuckySpinOffer : public Behaviour {
 public:
  std::string windowTemplate;             // made under the menu's "Canvas"
  std::string menuScene = "MainScene";

  void Awake() override;
  void Update() override;
};
