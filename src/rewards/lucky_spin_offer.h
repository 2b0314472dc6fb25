// Carries the day's offer of the lucky wheel to the main menu. The profile counts a new day
// of play on the first frame of the run, while the start screen shows; the wheel belongs over
// the menu, so the offer waits (surviving the scene change) until the menu is up and has
// been in view, free of other windows, for a moment: a player sees where he is before a
// window covers it, and one who went straight on to fishing finds it on his way back.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"

class LuckySpinOffer : public Behaviour {
 public:
  std::string windowTemplate;             // made under the menu's "Canvas"
  std::string menuScene = "MainScene";
  float menuSeconds = 2.0f;               // how long the menu shows before the window opens
  // Whether the menu is free for the window now (no other window open, no scene on its way);
  // unset, it always is. The wait starts again whenever it is not.
  std::function<bool()> menuFree;

  void Awake() override;
  void Update() override;

 private:
  float shown_ = 0;
};
