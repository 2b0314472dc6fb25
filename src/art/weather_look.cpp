/*
 * Keeps one fixed look per weather type and a day cycle of tints, and writes them into the render
 * settings and the sun light. Apply writes a weather's look as it stands, while ApplyHour
 * multiplies the weather's colours by the tints that ForHour blends for the hour. ApplyHour does
 * not touch ambient intensity, the fog switch, mode and density, or the sun's intensity, so these
 * keep whatever Apply or another caller set before. Both tables are built on first use and stay
 * constant afterwards.
 */
#include "art/weather_look.h"

#include <cmath>

namespace WeatherLooks {
namespace {

// Each branch has to set every field: the plain floats and bools of WeatherLook have no initial
// values, so one left out would be read uninitialised. The default branch also serves type 0.
WeatherLook Make(int type) {
  WeatherLook w;
  switch (type) {
    default:  // clear: deep blue overhead, warm sun
      w.sky = {{0.24f, 0.47f, 0.86f, 1}, {0.72f, 0.85f, 0.96f, 1}, {0.5f, 0.56f, 0.6f, 1}, 0.08f, {1, 1, 1, 1}, 0.045f, 0};
      w.sunColor = {1.0f, 0.95f, 0.84f, 1};
      w.sunIntensity = 1.4f;
      w.sunEuler = {50, -30, 0};
      w.ambient = {0.5f, 0.56f, 0.64f, 1};
      w.ambientIntensity = 1.0f;
      w.fog = true;
      w.fogColor = {0.72f, 0.82f, 0.92f, 1};
      w.fogDensity = 0.004f;
      w.rain = false;
      w.ambientSound = "ambient_birds";
      break;
    case 1:  // cloudy: fair-weather clouds
      w.sky = {{0.32f, 0.5f, 0.8f, 1}, {0.75f, 0.83f, 0.9f, 1}, {0.5f, 0.54f, 0.58f, 1}, 0.45f, {0.97f, 0.97f, 0.98f, 1}, 0.035f, 0};
      w.sunColor = {1.0f, 0.96f, 0.88f, 1};
      w.sunIntensity = 1.2f;
      w.sunEuler = {45, -40, 0};
      w.ambient = {0.52f, 0.56f, 0.62f, 1};
      w.ambientIntensity = 1.0f;
      w.fog = true;
      w.fogColor = {0.74f, 0.8f, 0.87f, 1};
      w.fogDensity = 0.006f;
      w.rain = false;
      w.ambientSound = "ambient_birds";
      break;
    case 2:  // overcast: grey lid, soft light
      w.sky = {{0.52f, 0.56f, 0.62f, 1}, {0.72f, 0.74f, 0.77f, 1}, {0.45f, 0.47f, 0.5f, 1}, 0.85f, {0.78f, 0.8f, 0.83f, 1}, 0.0f, 0};
      w.sunColor = {0.88f, 0.9f, 0.93f, 1};
      w.sunIntensity = 0.8f;
      w.sunEuler = {55, -20, 0};
      w.ambient = {0.55f, 0.57f, 0.6f, 1};
      w.ambientIntensity = 1.0f;
      w.fog = true;
      w.fogColor = {0.68f, 0.7f, 0.73f, 1};
      w.fogDensity = 0.012f;
      w.rain = false;
      w.ambientSound = "ambient_wind";
      break;
    case 3:  // rain: low dark cloud, mist over the water
      w.sky = {{0.36f, 0.4f, 0.46f, 1}, {0.56f, 0.6f, 0.64f, 1}, {0.36f, 0.38f, 0.4f, 1}, 0.95f, {0.55f, 0.58f, 0.62f, 1}, 0.0f, 0};
      w.sunColor = {0.78f, 0.82f, 0.88f, 1};
      w.sunIntensity = 0.6f;
      w.sunEuler = {60, -20, 0};
      w.ambient = {0.5f, 0.53f, 0.58f, 1};
      w.ambientIntensity = 0.9f;
      w.fog = true;
      w.fogColor = {0.52f, 0.56f, 0.6f, 1};
      w.fogDensity = 0.022f;
      w.rain = true;
      w.ambientSound = "ambient_rain";
      break;
    case 4:  // storm: near-black clouds with a violet cast
      w.sky = {{0.16f, 0.17f, 0.22f, 1}, {0.36f, 0.37f, 0.43f, 1}, {0.2f, 0.2f, 0.23f, 1}, 1.0f, {0.3f, 0.31f, 0.36f, 1}, 0.0f, 0};
      w.sunColor = {0.72f, 0.74f, 0.86f, 1};
      w.sunIntensity = 0.4f;
      w.sunEuler = {65, -10, 0};
      w.ambient = {0.38f, 0.4f, 0.47f, 1};
      w.ambientIntensity = 0.85f;
      w.fog = true;
      w.fogColor = {0.3f, 0.32f, 0.37f, 1};
      w.fogDensity = 0.03f;
      w.rain = true;
      w.ambientSound = "ambient_rain";
      break;
  }
  return w;
}

}  // namespace

const WeatherLook& For(int weatherType) {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference. The list has to grow together with kTypes: with a larger kTypes and no
  // further Make call, the extra entry would be an empty look.
  static const WeatherLook looks[kTypes] = {Make(0), Make(1), Make(2), Make(3), Make(4)};
  return looks[weatherType >= 0 && weatherType < kTypes ? weatherType : 0];
}

void Apply(int weatherType, RenderSettings& settings, Light* sun) {
  const WeatherLook& w = For(weatherType);
  settings.sky = w.sky;
  settings.ambientLight = w.ambient;
  settings.ambientIntensity = w.ambientIntensity;
  settings.fog = w.fog;
  settings.fogMode = FogMode::Exponential;
  settings.fogColor = w.fogColor;
  settings.fogDensity = w.fogDensity;
  if (sun) {
    sun->color = w.sunColor;
    sun->intensity = w.sunIntensity;
    sun->transform().SetLocalEulerAngles(w.sunEuler);
  }
}

// Finds the two keys around the hour and blends every value between them. The result holds only
// multipliers and sun angles; ApplyHour combines them with a weather.
DayLight ForHour(float hour) {
  struct Key {
    float hour;
    DayLight light;
  };
  const Color night(0.3f, 0.36f, 0.62f), moon(0.62f, 0.7f, 0.98f), warm(1.25f, 0.78f, 0.55f), dawnTop(0.7f, 0.7f, 0.95f);
  const Color white(1, 1, 1), glow(1.0f, 0.62f, 0.38f), nightAmb(0.62f, 0.68f, 0.95f);
  // Hours must ascend, because the search below walks forward and divides by the gap between
  // neighbours. The rows for 0 and 24 are equal, so midnight passes without a jump; change them
  // together.
  static const Key keys[] = {
      {0.0f, {night, night * 1.1f, nightAmb, night * 1.6f, moon, 0.35f, 40, 160, 0.55f}},
      {4.5f, {night, night * 1.2f, nightAmb, night * 1.6f, moon, 0.3f, 25, 200, 0.55f}},
      {6.0f, {dawnTop, warm, Color(0.85f, 0.75f, 0.75f), warm * 0.9f, glow, 0.7f, 6, -95, 1.3f}},
      {8.5f, {white, white, white, white, Color(1, 0.92f, 0.8f), 0.95f, 30, -70, 1}},
      {12.0f, {white, white, white, white, white, 1.0f, 55, -20, 1}},
      {16.5f, {white, white, white, white, Color(1, 0.94f, 0.84f), 0.95f, 32, 40, 1}},
      {19.5f, {Color(0.75f, 0.62f, 0.85f), warm, Color(0.85f, 0.72f, 0.7f), warm * 0.85f, glow, 0.65f, 5, 95, 1.3f}},
      {21.0f, {night, night * 1.25f, nightAmb, night * 1.6f, moon, 0.3f, 20, 130, 0.55f}},
      {24.0f, {night, night * 1.1f, nightAmb, night * 1.6f, moon, 0.35f, 40, 160, 0.55f}},
  };
  // Wraps hours outside the day: 25.5 becomes 1.5 and -1 becomes 23.
  hour = Mathf::Repeat(hour, 24.0f);
  // The bound stops i at the last but one key, so keys[i + 1] exists. For hour 7.25 the search
  // ends at the 6.0 key, with 8.5 as its neighbour.
  size_t i = 0;
  while (i + 2 < sizeof(keys) / sizeof(keys[0]) && keys[i + 1].hour <= hour) ++i;
  const Key &a = keys[i], &b = keys[i + 1];
  // Eases in and out, so the light does not change pace abruptly at a key. Hour 7.25 lies halfway
  // from 6.0 to 8.5, so t is 0.5 and sunPitch comes out as 18, between 6 and 30.
  float t = Mathf::SmoothStep(0, 1, (hour - a.hour) / (b.hour - a.hour));
  DayLight d;
  d.top = Color::Lerp(a.light.top, b.light.top, t);
  d.horizon = Color::Lerp(a.light.horizon, b.light.horizon, t);
  d.ambient = Color::Lerp(a.light.ambient, b.light.ambient, t);
  d.fog = Color::Lerp(a.light.fog, b.light.fog, t);
  d.sun = Color::Lerp(a.light.sun, b.light.sun, t);
  d.sunScale = Mathf::Lerp(a.light.sunScale, b.light.sunScale, t);
  d.sunPitch = Mathf::Lerp(a.light.sunPitch, b.light.sunPitch, t);
  // Yaw takes the shorter way round. From 200 at 4.5 to -95 at 6.0 it advances 65 degrees, where a
  // plain Lerp would swing back through 295.
  d.sunYaw = Mathf::LerpAngle(a.light.sunYaw, b.light.sunYaw, t);
  d.sunSize = Mathf::Lerp(a.light.sunSize, b.light.sunSize, t);
  return d;
}

// weatherSky has to be the untinted sky. Feeding back the settings.sky of an earlier call would
// multiply the tints again each time and drift away from the weather.
void ApplyHour(float hour, int weatherType, const SkyMaterial& weatherSky, RenderSettings& settings, Light* sun) {
  const WeatherLook& w = For(weatherType);
  const DayLight d = ForHour(hour);
  // Keeps the alpha of the weather's colour, so the alpha of a tint has no effect.
  auto tint = [](const Color& c, const Color& by) { return Color(c.r * by.r, c.g * by.g, c.b * by.b, c.a); };
  settings.sky = weatherSky;
  settings.sky.top = tint(weatherSky.top, d.top);
  settings.sky.horizon = tint(weatherSky.horizon, d.horizon);
  settings.sky.bottom = tint(weatherSky.bottom, d.fog);
  settings.sky.cloudColor = tint(weatherSky.cloudColor, Color::Lerp(d.horizon, d.top, 0.5f));
  settings.sky.sunSize = weatherSky.sunSize * d.sunSize;
  settings.ambientLight = tint(w.ambient, d.ambient);
  settings.fogColor = tint(w.fogColor, d.fog);
  if (sun) {
    // The weather keeps its sun intensity (storm flashes work from it); the hour dims the colour.
    sun->color = tint(w.sunColor, d.sun) * d.sunScale;
    // Sets full alpha whatever the multiplication by sunScale did to it.
    sun->color.a = 1;
    // Around noon the weather's own sun direction holds.
    const float noon = Mathf::Clamp01(1.0f - std::fabs(Mathf::Repeat(hour, 24.0f) - 12.0f) / 3.5f);
    // noon is 1 at 12:00 and falls to 0 at 8.5 and 15.5. In clear weather at 10.25 it is 0.5:
    // pitch 42.5 from the hour and 50 from the weather give 46.25, and yaw -45 and -30 give -37.5.
    sun->transform().SetLocalEulerAngles({Mathf::Lerp(d.sunPitch, w.sunEuler.x, noon), Mathf::LerpAngle(d.sunYaw, w.sunEuler.y, noon), 0});
  }
}

}  // namespace WeatherLooks
