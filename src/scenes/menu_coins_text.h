// The coin balance in a text, kept current every frame. On a screen with a coin display
// (CoinsPanel) it shows the display's rolling number, so every coin text of the screen
// rolls together; elsewhere the profile's balance.
#pragma once

#include "platform/object.h"

class CoinsPanel;

class MenuCoinsText : public Behaviour {
 public:
  void LateUpdate() override;

 private:
  Ref<CoinsPanel> panel_;
  int lookAgainIn_ = 0;  // frames until the next search for a display
};
