// The weather of every fishing location, re-drawn for all of them at a fixed interval. Lives
// on the run-long game manager object; a fishing scene reads its location's type once.
#pragma once

#include <string>
#include <vector>

#include "platform/object.h"

struct LocationsWeather {
  int WeatherTypeID = 0;  // 0 clear, 1 cloudy, 2 overcast, 3 rain, 4 storm
};

class WeatherManager : public Behaviour {
 public:
  static constexpr int kTypes = 5;

  float ChangeWeatherTime = 10;          // seconds between re-draws
  float currentTimeWeatherChange = 0;    // seconds left
  std::vector<std::string> WeatherIcons = {"weather_0", "weather_1", "weather_2", "weather_3", "weather_4"};
  std::vector<LocationsWeather> loctaionsWeather;  // by location index
  int locationCount = 12;                // list size when the scene sets none

  // Re-draws every location's weather.
  void SetupCurrentWeatherForAll();
  // The weather type of a location, 0 for an index outside the list.
  int WeatherOf(int locationIndex) const;

  // The manager on the game manager object, or nullptr.
  static WeatherManager* Instance();

  void Awake() override;
  void Start() override;
  void Update() override;
};
