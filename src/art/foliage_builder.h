// Shore decoration: pines, leafy trees, birches, willows, drowned trees, bushes, reeds with cattails, lily pads, rocks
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
// Variants from kLotusVariants on carry pink lotus blooms instead of white lilies.
inline constexpr int kLotusVariants = 8;
Model LilyPads(int variant);
// An old willow: a leaning trunk under a low dome with curtains of hanging branches.
Model Willow(int variant);
// A drowned tree: a bleached trunk with a few broken branches, its foot 2 m below its origin.
Model DeadTree(int variant);
}  // namespace FoliageBuilder
