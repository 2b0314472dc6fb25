// What a free-fishing entry of the main menu is made of, for the menu's own wiring and for tests.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui_widgets.h"

class FreeFishingEntry : public Behaviour {
 public:
  std::string sceneName;  // the location's scene
  bool available = false; // the scene is part of the game
  Ref<Button> playButton;
  Ref<Button> buyButton;
};
