// The panel over the fish in hand or on the hook: species, weight, and a warning when the
// keepnet has no room for it, with the species' picture. The keep and release buttons sit on it.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/object.h"

class FishManager;

class FishInfoPanel : public Behaviour {
 public:
  Ref<Text> fishName, fishWeight, infoText;
  Ref<Image> fishImage;  // the species' picture (may be absent)
  Ref<FishManager> fishManager;

  void OnEnable() override;
  void FixedUpdate() override;
};
