// The first hint of a new player at a lake outside the lesson: tap the water to aim, then
// Cast. Shown on the first visit only; the store remembers it has been shown (1 under its
// key, as the other show-once notices). It goes once the player casts (or has a
// fish on), or after a while.
#pragma once

#include <string>

#include "fishing/fishing_links.h"
#include "platform/object.h"

class FishingScript;

class FirstCastHint : public Behaviour {
 public:
  static constexpr const char* kKey = "FirstCastHint";
  Ref<GameObject> panel;  // hidden at start; shown by this component
  Ref<FishingScript> fishingScript;
  float showSeconds = 25;

  bool shown() const { return panel && panel->activeSelf(); }
  void Dismiss();

  void Start() override;
  void Update() override;

 private:
  float left_ = 0;
};
