// An object that is visible only inside a window of calendar time, optionally in one run only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/object.h"

class TimedShowHideObject : public Behaviour {
 public:
  // Seconds since 1970-01-01 00:00:00 UTC; visible strictly between the two.
  int32_t TimeShow = 0;
  int32_t TimeHide = 0;
  // Show in at most one run (remembered in the store).
  bool showOnce = false;
  // The number in the store key. Engine instance ids change with everything created before
  // the object, so a scene that uses showOnce gives the object a fixed number here; -1 falls
  // back to the instance id (good for one run only).
  int32_t objectId = -1;

  void Start() override;
  // The store key that remembers a one-time showing.
  std::string StoreKey() const;
};
