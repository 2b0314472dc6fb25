// The equipment drawer of a fishing location and the groundbait thrower: the side panels of
// category buttons (with the stock gauges of line, hook, float and bait), the item list, the
// info panel with the draggable icon, the drop volumes on the angler's tackle, the throwing
// hand and catapults, and the groundbait templates.
#pragma once

#include "platform/engine.h"
#include "scenes/location_parts.h"

class ActiveEqupment;

namespace LocationDrawer {
// Physics layer of the drop volumes: rays find them, nothing collides with them.
constexpr int kDropLayer = 9;
void Build(Engine& engine, const LocationParts::Angler& angler, GameObject* controlsCanvas, ActiveEqupment* equipment);
}  // namespace LocationDrawer
