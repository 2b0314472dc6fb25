// The equipment drawer's state as the angler reads it. Small first version: the drawer is
// never open; the equipment screen replaces this file.
#pragma once

#include "platform/object.h"

class PlayerEquipment : public Behaviour {
 public:
  bool downPanelView = false;  // the drawer is open
};
