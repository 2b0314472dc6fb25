// Underwater decoration that only finer graphics levels draw. Six objects, 0 to 5: level 1
// keeps object 5, level 2 adds 3 and 4, level 3 shows all; level 0 hides them all. From
// level 1 up the terrain's distances are set to fixed values suited to the decoration.
#pragma once

#include <vector>

#include "platform/object.h"

class OptimizeMainScene : public Behaviour {
 public:
  static constexpr int kObjects = 6;
  std::vector<Ref<GameObject>> mainObjectUnderwater;

  // Applies the graphics level, then the decoration for it.
  void Start() override;
  // The decoration and terrain distances for the profile's graphics level.
  void Apply();
  // The same for a given level; levels outside 0..3 change nothing.
  void Apply(int level);
};
