#include "fishing/fishing_world_calls.h"

namespace FishingWorld {
void PlaySplashLurePoint(GameObject*, float, int) {}
void PlaySplashSource(GameObject*) {}
void ResetTransformLure() {}
bool LureInTakeRegion(bool* haveLure) {
  if (haveLure) *haveLure = false;
  return false;
}
void SetAnglerBool(GameObject*, const std::string&, bool) {}
void SetWaterRingSize(GameObject*, float) {}
bool AnyWaterRing() { return false; }
}  // namespace FishingWorld
