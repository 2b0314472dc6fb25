// The look of the five weather types (0 clear, 1 cloudy, 2 overcast, 3 rain, 4 storm): sky
// material, sun colour and intensity, ambient light and fog.
#pragma once

#include <string>

#include "platform/render.h"

struct WeatherLook {
  SkyMaterial sky;
  Color sunColor;
  float sunIntensity;  // the intensity a location sets for this weather
  Vec3 sunEuler;       // direction of the sun light (degrees)
  Color ambient;
  float ambientIntensity;
  bool fog;
  Color fogColor;
  float fogDensity;
  bool rain;
  std::string ambientSound;  // name for ArtLibrary::Sound
};

namespace WeatherLooks {
constexpr int kTypes = 5;
// Out-of-range types read as clear weather.
const WeatherLook& For(int weatherType);
// Sets sky, ambient light and fog, and the sun's colour, intensity and direction when given.
void Apply(int weatherType, RenderSettings& settings, Light* sun);
}  // namespace WeatherLooks
