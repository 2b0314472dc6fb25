// The angler's sounds: footsteps, the reel (flying float, winding, under strain), the strike,
// the rod's swish on a cast, splashes of the tackle and of fish.
#pragma once

#include <vector>

#include "fishing/fishing_links.h"

class FishingScript;
class FishManager;
class LineTensonBar;
class Real;

class SoundPlayer : public Behaviour {
 public:
  Ref<AudioSource> walkingSource, reelSource, reelSource2, rodSource, splashSource;
  // 0 float landing splash, 1 fish splash, 2..4 ambient weather loops, 5 thunder.
  std::vector<AudioClipPtr> Clips;
  bool Is_rod_sound = false;
  bool isTakeSound = false;
  Ref<FishingScript> fishingScript;
  Ref<FishManager> fishManager;
  Ref<SteeringWheel> steeringWheel;
  Ref<LineTensonBar> lineBar;
  Ref<Real> real;
  // The angler's general source: ambient loop, thunder, one-shots (this object's when empty).
  Ref<AudioSource> generalSource;

  // Plays Clips[clip_index] at pitch on the hook/lure holder's source.
  void PlaySplashLurePoint(float pitch, int clip_index);
  // The delayed call "AwakeRodThrowSound": the rod's swish.
  void AwakeRodThrowSound();
  AudioSource* general();
  AudioClipPtr clip(int index) const;

  void Start() override;
  void FixedUpdate() override;

 private:
  void FindReferences();
  float ReelAnimationSpeed() const;
};
