// Rises along its own up axis at 2 units per second while anything stays inside its trigger.
#pragma once

#include "platform/object.h"

class FishScene : public Behaviour {
 public:
  void OnTriggerStay(Collider& other) override;

 private:
  double lastStep_ = -1;
};
