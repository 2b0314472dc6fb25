#include "scenes/location_sounds.h"

#include <map>

#if __has_include("art/art_library.h")
#include "art/art_library.h"
#endif

namespace LocationSounds {

AudioClipPtr Get(const std::string& name) {
  static std::map<std::string, AudioClipPtr> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  AudioClipPtr clip;
#if __has_include("art/art_library.h") && __has_include("platform/audio.h")
  const SynthSound& s = ArtLibrary::Sound(name);
  clip = AudioClip::FromFloats(name, s.samples.empty() ? std::vector<float>(2205, 0.0f) : s.samples, s.sampleRate);
#elif __has_include("platform/audio.h")
  // Without the synthesized sounds: a tenth of a second of silence keeps the timing.
  clip = AudioClip::FromFloats(name, std::vector<float>(2205, 0.0f), 22050);
#else
  auto c = std::make_shared<AudioClip>();
  c->name = name;
  clip = c;
#endif
  cache[name] = clip;
  return clip;
}

std::vector<AudioClipPtr> Clips() {
  return {Get("splash_float"), Get("splash_fish"), Get("ambient_birds"), Get("ambient_wind"), Get("ambient_rain"), Get("thunder")};
}

}  // namespace LocationSounds
