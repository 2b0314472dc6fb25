// The same tab ordering as TabController, kept as its own component for the screens that use it.
#pragma once

#include "platform/object.h"

class TabsController : public Behaviour {
 public:
  int tabCount = 0;
  void SetTabFront(GameObject* tabObject);
};
