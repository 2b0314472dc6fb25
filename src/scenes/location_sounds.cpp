/*
 * Turns synthesized sounds from the art library into audio clips and keeps each under its name.
 */
#include "scenes/location_sounds.h"

#include <map>

#include "art/art_library.h"

namespace LocationSounds {

AudioClipPtr Get(const std::string& name) {
  static std::map<std::string, AudioClipPtr> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  AudioClipPtr clip;
  const SynthSound& s = ArtLibrary::Sound(name);
  // A sound without samples becomes 2205 samples of silence, so the clip still has data to play.
  clip = AudioClip::FromFloats(name, s.samples.empty() ? std::vector<float>(2205, 0.0f) : s.samples, s.sampleRate);
  cache[name] = clip;
  return clip;
}

std::vector<AudioClipPtr> Clips() {
  return {Get("splash_float"), Get("splash_fish"), Get("ambient_birds"), Get("ambient_wind"), Get("ambient_rain"), Get("thunder")};
}

}  // namespace LocationSounds
