// The sonar in hand. Small first version: it can only be put away; the sonar itself
// replaces this file.
#pragma once

#include "platform/object.h"

class SonarScript : public Behaviour {
 public:
  Ref<GameObject> sonarContainer;  // where the sonar model sits; it searches from here
  void HideSonar();
};
