#include "art/weather_look.h"

namespace WeatherLooks {
namespace {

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

}  // namespace WeatherLooks
