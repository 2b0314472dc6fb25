/*
 * Reads the device clock and the level's weather each frame, and switches the glow, the ground
 * light and the moon together when either has changed.
 */
#include "scenes/night_lights.h"

#include "fishing/level_manager.h"

bool NightLights::IsNight(float hour) { return hour >= 20.75f || hour < 5.5f; }

void NightLights::Update() { Refresh(); }

void NightLights::Refresh() {
  const LocalDateTime now = engine().device().Now();
  LevelManager* lm = engine().FindObjectOfType<LevelManager>();
  // Worked out again only when the minute or the weather changes.
  const int key = (lm ? lm->weather_id : 0) * 2000 + now.hour * 60 + now.minute;
  // A day has 1440 minutes, under the factor 2000, so no two weathers share a key: weather 1 at
  // 20:45 gives 3245.
  if (key == lastKey_) return;
  lastKey_ = key;
  const bool night = !midnightSun && IsNight(static_cast<float>(now.hour) + static_cast<float>(now.minute) / 60.0f);
  const bool clearSky = !lm || lm->weather_id <= 1;
  if (glass) glass->emission = night ? Color(1.0f, 0.72f, 0.38f) : Color::black();
  if (pool) pool->SetActive(night);
  if (moon) moon->SetActive(night && clearSky);
}
