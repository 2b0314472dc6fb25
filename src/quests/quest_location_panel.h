// The quest map's location panel: the location's picture and name, and either its targets
// with the start control, or the lock with the licence offer.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class QuestLocationPanel : public Behaviour {
 public:
  std::string targetItemTemplate = "QuestTargetItem";
  Ref<GameObject> LoadingPanel;
  Ref<Image> locationImgage;
  Ref<Text> questName;
  Ref<Text> LicencePriceButtonText;
  Ref<GameObject> targetsContainer;
  Ref<GameObject> lockedContainer;
  Ref<GameObject> startButton;
  Ref<Text> LockedInfotext;
  Ref<Text> questDescription;
  Ref<GameObject> targetsList;  // where the rows go (inside targetsContainer)
  std::string scene_name;
  int quest_country_id = -1;
  int quest_country_location_id = -1;
  int location_id = 0;

  void Start() override;

  // Redraws licence state and target rows.
  void RefreshLocation();
  // Pays for the location's licence; refused when the coins do not cover it.
  void BuyLicence();
  // Opens the location as a quest.
  void StartQuest();
};
