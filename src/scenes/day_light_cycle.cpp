#include "scenes/day_light_cycle.h"

#include <cmath>

#include "art/weather_look.h"
#include "fishing/level_manager.h"

float DayLightCycle::LightHour(float hour, bool midnightSun) {
  if (!midnightSun) return hour;
  // From the evening glow (19:30) to the dawn (6:00) the sun only skims the horizon.
  if (hour >= 19.5f) return 19.5f;
  if (hour < 6.0f) return hour < 3.0f ? 19.5f : 6.0f;
  return hour;
}

float DayLightCycle::MistAt(float hour) {
  // Thickest at half past six, gone by ten and before four.
  const float d = std::fabs(hour - 6.5f);
  return 1.0f + 2.0f * Mathf::Clamp01(1.0f - d / 3.0f);
}

void DayLightCycle::LateUpdate() {
  LevelManager* lm = engine().FindObjectOfType<LevelManager>();
  if (!lm || lm->WeatherSkyboxes.empty()) return;
  RenderSettings& rs = engine().System<RenderSettings>();
  const LocalDateTime now = engine().device().Now();
  const int type = Mathf::Clamp(lm->weather_id, 0, static_cast<int>(lm->WeatherSkyboxes.size()) - 1);
  // Worked out again each minute, on a weather change, or when the weather re-set the sky.
  const int key = type * 2000 + now.hour * 60 + now.minute;
  if (key == lastKey_ && rs.sky.top == lastTop_) return;
  lastKey_ = key;
  Light* sun = lm->light_main.get();
  WeatherLooks::ApplyHour(LightHour(static_cast<float>(now.hour) + static_cast<float>(now.minute) / 60.0f, midnightSun), type,
                          lm->WeatherSkyboxes[static_cast<size_t>(type)], rs, sun);
  if (morningMist) {
    const float hour = static_cast<float>(now.hour) + static_cast<float>(now.minute) / 60.0f;
    rs.fogDensity = WeatherLooks::For(type).fogDensity * MistAt(hour);
  }
  lastTop_ = rs.sky.top;
}
