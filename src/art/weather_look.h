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

// How the hour of the local day shades a weather's look: warm low light at dawn and dusk, a
// dark blue night under a moon bright enough to fish by. Multipliers of the weather's colours.
struct DayLight {
  Color top, horizon, ambient, fog, sun;  // tints
  float sunScale = 1;                     // of the weather's sunlight (its colour)
  float sunPitch = 50;                    // degrees above the horizon of the sun (or moon)
  float sunYaw = -30;
  float sunSize = 1;                      // of the weather's sun disc; the moon is smaller
};
DayLight ForHour(float hour);
// Sky, sun, ambient light and fog of the weather seen at this hour (0-24) over the base sky.
void ApplyHour(float hour, int weatherType, const SkyMaterial& weatherSky, RenderSettings& settings, Light* sun);
}  // namespace WeatherLooks
