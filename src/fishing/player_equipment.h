// The equipment drawer as the fishing code sees it: whether it is open, which item its info
// panel shows, and the calls that close it or bring its panels back. The drawer itself (side
// panels, item list, info panel and dragging) is EquipmentDrawer in the shop folder.
#pragma once

#include <string>

#include "platform/object.h"

class PlayerEquipment : public Behaviour {
 public:
  bool downPanelView = false;              // the item list is open
  bool infoPanelView = false;              // the info panel with the draggable icon is shown
  std::string currentItemTypeInInfoPanel = "x";  // category tag of the item in the info panel
  int currentItemIdInInfoPanel = -9;
  int restartAnimCount = 0;                // how often the panels were put back to their start

  // Puts the panels back to their start (the pause does it); no rope or collider changes.
  virtual void RestartAnimPanel() {
    ++restartAnimCount;
    downPanelView = infoPanelView = false;
  }
  // Closes the list and the info panel and brings the side panels back.
  virtual void DownPanelClose() { downPanelView = infoPanelView = false; }
  // Every panel out of the way (a groundbait throw hides the interface).
  virtual void HideAllPanels() {}
  // The side panels back in (a groundbait has landed).
  virtual void ShowSidePanels() {}
};
