// A rod model: where its reel is mounted and the rest length of its line.
#pragma once

#include "platform/object.h"

class Rod : public Behaviour {
 public:
  Ref<GameObject> reelContainer;
  float rod_line_lenght = 1.22f;
};
