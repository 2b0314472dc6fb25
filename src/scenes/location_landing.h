// The landing and tackle controls of a fishing location, made after the fishing controls.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "scenes/orientation_layout.h"

class ActiveEqupment;
class CircleProgress;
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

// A round button with an icon in the middle and a gauge ring around it.
struct RoundButton {
  GameObject* go;
  Image* icon;
  CircleProgress* gauge;
  Button* button;
};
RoundButton MakeRound(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, Color gaugeColor);
}  // namespace LocationLanding
