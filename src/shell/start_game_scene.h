// The start screen's controller: after a short showing it opens the main menu.
#pragma once

#include "platform/object.h"

class StartGameScene : public Behaviour {
 public:
  // Seconds the start screen stays before the main menu loads.
  float delaySeconds = 2.0f;

  void Start() override;
  // Loads the scene at build position 1, the main menu.
  void loadMainScene();
};
