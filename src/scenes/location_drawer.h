// The equipment drawer of a fishing location and the groundbait thrower: the side panels of
// category buttons (with the stock gauges of line, hook, float and bait), the item list, the
// info panel with the draggable icon, the drop volumes on the angler's tackle, the throwing
// hand and catapults, and the groundbait templates.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "platform/render.h"
#include "scenes/location_parts.h"

class ActiveEqupment;

namespace LocationDrawer {
// Physics layer of the drop volumes: rays find them, nothing collides with them.
constexpr int kDropLayer = 9;
// The widest the line may look, in screen pixels, while tackle is looked at close up.
constexpr float kCloseLookLinePixels = 1.5f;
// Pixels across that a world width covers at a point seen by a camera.
float PixelsAcross(const Camera& camera, const Vec3& point, float width);
// The world width that keeps a line through these points at most kCloseLookLinePixels wide.
float CloseLookWidth(const Camera& camera, const std::vector<Vec3>& points);
void Build(Engine& engine, const LocationParts::Angler& angler, GameObject* controlsCanvas, ActiveEqupment* equipment);
}  // namespace LocationDrawer
