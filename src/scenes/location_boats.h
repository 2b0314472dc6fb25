// The boat and sonar parts of a fishing location, made after the landing controls: the boat
// templates and the cursor that places one, the panel that offers to go ashore, the sonar
// hand under the view with its screen and the search cursor.
#pragma once

#include "platform/engine.h"

class ActiveEqupment;
class FishingScript;

namespace LocationBoats {
struct Parts {
  GameObject* canvas = nullptr;      // the fishing controls' canvas
  GameObject* mainCamera = nullptr;  // the angler's view; the sonar hand hangs under it
  ActiveEqupment* equipment = nullptr;
  FishingScript* fishing = nullptr;
};
void Build(Engine& engine, const Parts& parts);
}  // namespace LocationBoats
