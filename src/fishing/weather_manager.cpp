/*
 * Holds a weather type for each location and draws all of them anew whenever a countdown runs out.
 * Awake sizes the list before Start makes the first draw, and WeatherOf reads from it.
 */
#include "fishing/weather_manager.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/time.h"

WeatherManager* WeatherManager::Instance() {
  return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<WeatherManager>(true) : nullptr;
}

void WeatherManager::Awake() {
  // A list filled beforehand keeps its size; a negative locationCount gives an empty one.
  if (loctaionsWeather.empty()) loctaionsWeather.resize(static_cast<size_t>(locationCount > 0 ? locationCount : 0));
}

void WeatherManager::Start() {
  currentTimeWeatherChange = ChangeWeatherTime;
  SetupCurrentWeatherForAll();
}

void WeatherManager::Update() {
  currentTimeWeatherChange = Mathf::MoveTowards(currentTimeWeatherChange, 0.0f, Time::deltaTime());
  // MoveTowards stops exactly on its target, so the countdown does reach 0 and equality is enough.
  if (currentTimeWeatherChange == 0.0f) {
    SetupCurrentWeatherForAll();
    currentTimeWeatherChange = ChangeWeatherTime;
  }
}

void WeatherManager::SetupCurrentWeatherForAll() {
  Debug::Log("change weather");
  for (LocationsWeather& w : loctaionsWeather) w.WeatherTypeID = Random::Range(0, kTypes);
}

int WeatherManager::WeatherOf(int locationIndex) const {
  if (locationIndex < 0 || locationIndex >= static_cast<int>(loctaionsWeather.size())) return 0;
  return loctaionsWeather[static_cast<size_t>(locationIndex)].WeatherTypeID;
}
