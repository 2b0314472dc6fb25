// The panel that ends a quest target: one template for success, one for time-out. A success
// that leaves no target of the location open hides the next-target control, marks the
// location reward for the map and grants the licences the location unlocks.
#pragma once

#include "platform/object.h"

class QuestPanelDone : public Behaviour {
 public:
  bool SuccessDoneType = true;  // false on the time-out template
  int country_id = 0;
  int location_id = 0;  // quest location index within the country
  Ref<GameObject> NextTargetButton;

  void Start() override;

  // Back to the quest map.
  void BackToMapButton();
  // The same location again: its next open target (after a time-out, the same one).
  void NextQuestButton();
};
