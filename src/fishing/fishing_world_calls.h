// Calls from the angler and the fish into the location's float, lure, sound and water-effect
// components. Each does nothing while that component is not in the build or not in the scene.
#pragma once

#include <string>

#include "platform/math.h"
#include "platform/object.h"

class FishingScript;
class FishManager;

namespace FishingWorld {
// SoundPlayer.PlaySplashLurePoint on the angler.
void PlaySplashLurePoint(GameObject* angler, float pitch, int clipIndex);
// SoundPlayer.splashSource on the angler plays.
void PlaySplashSource(GameObject* angler);
// LureCamera.ResetTransformLure in the scene.
void ResetTransformLure();
// Lure.isTakeRegion of the scene's lure; false without a lure.
bool LureInTakeRegion(bool* haveLure = nullptr);
// The angler animation's parameter (through RaciczkiScript.Animator_ when it exists).
void SetAnglerBool(GameObject* anglerHint, const std::string& name, bool value);
// Sets WaterFxWave.max_size on a new water ring.
void SetWaterRingSize(GameObject* ring, float maxSize);
// Whether a WaterFxWave exists in the scene.
bool AnyWaterRing();
}  // namespace FishingWorld
