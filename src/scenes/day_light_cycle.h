// The location's light follows the device clock: dawn, day, dusk and night tints over the
// weather's own sky, sun and ambient light (the weather kind itself stays the weather's).
#pragma once

#include "platform/engine.h"

class DayLightCycle : public Behaviour {
 public:
  void LateUpdate() override;

 private:
  int lastKey_ = -1;
  Color lastTop_;
};
