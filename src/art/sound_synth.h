// Synthesized game sounds: splashes, reel clicks, footsteps, the rod swish, ambient loops for
// the weathers, thunder and coins. Mono float samples in [-1, 1]; loops join seamlessly.
#pragma once

#include <string>
#include <vector>

struct SynthSound {
  std::string name;
  int sampleRate = 22050;
  std::vector<float> samples;
  bool loop = false;  // made to repeat without a click
  float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

namespace SoundSynth {
constexpr int kRate = 22050;
// Every name Make() knows.
const std::vector<std::string>& Names();
// Builds the named sound; an unknown name gives an empty sound with that name.
SynthSound Make(const std::string& name);
// The ambient loop of a weather type (0 clear .. 4 storm), the clip a location plays.
std::string AmbientFor(int weatherType);

SynthSound FloatSplash();
SynthSound FishSplash();
SynthSound ReelClick();
SynthSound ReelDrag();
SynthSound Footsteps();
SynthSound RodSwish();
SynthSound Bite();
SynthSound AmbientBirds();
SynthSound AmbientWind();
SynthSound AmbientRain();
SynthSound Thunder();
SynthSound CoinsAdd();
SynthSound CoinsTake();
SynthSound BoatBump();
SynthSound Motor();
}  // namespace SoundSynth
