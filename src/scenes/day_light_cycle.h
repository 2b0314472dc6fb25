// The location's light follows the device clock: dawn, day, dusk and night tints over the
// weather's own sky, sun and ambient light (the weather kind itself stays the weather's).
#pragma once

#include "platform/engine.h"

class DayLightCycle : public Behaviour {
 public:
  bool midnightSun = false;  // the night keeps the low sun of the late evening
  bool morningMist = false;  // the weather's fog three times as thick round dawn
  void LateUpdate() override;
  // The hour whose light a location shows at the clock's hour.
  static float LightHour(float hour, bool midnightSun);
  // How many times the weather's fog density the morning mist makes it at the hour.
  static float MistAt(float hour);

 private:
  int lastKey_ = -1;
  Color lastTop_;
};
