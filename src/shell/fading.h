// Fades a panel's pictures and texts in or out, in real time, whenever it is shown.
#pragma once

#include "platform/object.h"

enum class fade_type { Up = 0, Down = 1 };

class Fading : public Behaviour {
 public:
  float time_fade = 1;
  fade_type fade_Type = fade_type::Up;  // read only when the object is shown

  void OnEnable() override;
};
