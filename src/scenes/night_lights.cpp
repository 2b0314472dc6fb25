#include "scenes/night_lights.h"

#include "fishing/level_manager.h"

bool NightLights::IsNight(float hour) { return hour >= 20.75f || hour < 5.5f; }

void NightLights::Update() {
  // The clock moves slowly: a look once a second is enough.
  wait_ -= Time::unscaledDeltaTime();
  if (wait_ > 0) return;
  wait_ = 1.0f;
  Refresh();
}

void NightLights::Refresh() {
  const LocalDateTime now = engine().device().Now();
  const bool night = IsNight(static_cast<float>(now.hour) + static_cast<float>(now.minute) / 60.0f);
  LevelManager* lm = engine().FindObjectOfType<LevelManager>();
  const bool clearSky = !lm || lm->weather_id <= 1;
  if (glass) glass->emission = night ? Color(1.0f, 0.72f, 0.38f) : Color::black();
  if (pool) pool->SetActive(night);
  if (moon) moon->SetActive(night && clearSky);
}
