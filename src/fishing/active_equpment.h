// The tackle the angler holds. This is the small first version that keeps a location
// playable: the basic tackle (id 0 of every category) is equipped unless the scene says
// otherwise, strengths come from the catalogs, and using up an item only counts it. The
// full equipment controller (models, stored ids, stock gauges, notices, keepnet, pause menu)
// replaces this file.
#pragma once

#include <map>
#include <string>

#include "fishing/fishing_links.h"
#include "platform/object.h"

class ActiveEqupment : public Behaviour {
 public:
  int currentRodId = 0, currentReelId = 0, currentLineId = 0, currentFloatId = 0;
  int currentHookId = 0, currentBaitId = 0, currentSonarId = 0, currentNetId = 0;
  int currentCatapultId = -1, currentGroundbaitId = 0, currentBoatId = 0;

  Ref<GameObject> currentRod, currentReel, currentFloat, currentHook, currentBait, currentSonar, currentBoat;
  Ref<GameObject> sonarHand;  // shown while a sonar is held

  float currentLineTenson = 0.05f;
  float currentRodTenson = 0.05f;

  // Units used up so far, by category; the basic items (id 0) are never used up.
  std::map<std::string, int> usedUp;

  // Uses up amount of the current item of "Line", "Bait", "Hook" or "Float".
  void SubCurrentPlayerItem(const std::string& item_type, int amount);
  // The equipped id of a category (-1 for an unknown category).
  int CurrentId(const std::string& item_type) const;
  // Keep and release while the full keep flow is not in the build: both end the fish.
  void KeepFishBtn();
  void ReleaseFishBtn();

  void Start() override;
};
