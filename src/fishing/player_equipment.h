// The equipment drawer's state as the angler and the tackle read it. Small first version: the
// drawer is never opened here; the equipment screen replaces this file.
#pragma once

#include <string>

#include "platform/object.h"

class PlayerEquipment : public Behaviour {
 public:
  bool downPanelView = false;  // the drawer is open
  std::string currentItemTypeInInfoPanel;  // category tag of the item in the info panel
  int currentItemIdInInfoPanel = -1;
  int restartAnimCount = 0;  // how often the drawer was asked to play its opening again

  // Plays the drawer's opening again (the pause brings it back to its start).
  void RestartAnimPanel() { ++restartAnimCount; }
  void DownPanelClose() { downPanelView = false; }
};
