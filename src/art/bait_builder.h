// Baits and spinning lures. Natural baits (worm, maggots, corn, bread, boilie, dough,
// bloodworm, pea) and lures (spoon, spinner, wobbler), each with a colour variant.
#pragma once

#include "art/art_model.h"

enum class BaitKind { Worm, Maggots, Corn, Bread, Boilie, Dough, Bloodworm, Pea, Spoon, Spinner, Wobbler };

namespace BaitBuilder {
constexpr int kKinds = 11;
bool IsLure(BaitKind kind);
// The look a catalog bait id gets: ids run through the natural baits, then the lures.
BaitKind KindFor(int baitId, bool isSpinningMethod);
Model Bait(BaitKind kind, int variant = 0);
}  // namespace BaitBuilder
