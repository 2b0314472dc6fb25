// The landing and tackle controls of a fishing location, made after the fishing controls.
#pragma once

#include "platform/engine.h"

class ActiveEqupment;
class FishManager;

namespace LocationLanding {
struct Parts {
  GameObject* canvas = nullptr;         // the fishing controls' canvas
  GameObject* fishInfo = nullptr;       // the fish info panel
  GameObject* handsFishView = nullptr;  // the fish-in-hands view
  ActiveEqupment* equipment = nullptr;
  FishManager* fishManager = nullptr;
};
void Build(Engine& engine, const Parts& parts);
}  // namespace LocationLanding
