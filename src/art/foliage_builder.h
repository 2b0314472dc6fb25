// Shore decoration: pines, leafy trees, birches, bushes, reeds with cattails, lily pads, rocks
// and grass tufts.
// Variant numbers pick sizes and shapes deterministically.
#pragma once

#include "art/art_model.h"

namespace FoliageBuilder {
Model Pine(int variant);
Model LeafyTree(int variant);
Model Reeds(int variant);
Model Rock(int variant);
Model Grass(int variant);
Model Birch(int variant);
Model Bush(int variant);
Model LilyPads(int variant);
}  // namespace FoliageBuilder
