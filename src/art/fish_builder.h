// Fish models built from the fish kind table: a lofted body with painted pattern, fins, tail,
// eyes and barbels. Models face +Z with a body length of 1 (tail at z = -0.5).
#pragma once

#include "art/art_model.h"
#include "art/fish_kinds.h"

namespace FishBuilder {
// One mesh holding body, fins and eyes, coloured by vertex colours.
Mesh BuildFishMesh(const FishLook& look, int patternSeed);
// The fish's model (cached; the same id always gives the same shared mesh).
Model FishModel(int fishId);
}  // namespace FishBuilder
