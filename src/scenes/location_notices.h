// The notices of a fishing location: the pop-ups over the tackle and keepnet buttons (a used-up
// item's picture with its count, a kept fish's picture) and the pop-up box in the middle of the
// view that tells the player a fish got away or the line broke.
#pragma once

#include "platform/engine.h"

class ActiveEqupment;

namespace LocationNotices {
// Template names of the two pop-ups of the box.
inline constexpr const char* kFishOutInfo = "FishOutInfo";
inline constexpr const char* kLineBrokenInfo = "LineBrokenInfo";
// Registers the notice templates and puts the pop-up box on the controls' canvas.
void Build(Engine& engine, Transform* canvas, ActiveEqupment* equipment);
}  // namespace LocationNotices
