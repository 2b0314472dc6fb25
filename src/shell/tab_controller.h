// Brings a tab to a fixed drawing position among its siblings (bound to tab buttons).
#pragma once

#include "platform/object.h"

class TabController : public Behaviour {
 public:
  int tabCount = 0;
  void SetTabFront(GameObject* tabObject);
};
