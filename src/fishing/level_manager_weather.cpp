// The location's weather: sky, rain, sun light, ambient loop and the storm's lightning.
#include "fishing/level_manager.h"

#include "fishing/sound_player.h"
#include "fishing/weather_manager.h"
#include "shell/tutorial_manager.h"
#include "platform/random.h"
#include "art/weather_look.h"

namespace {
// Both tables are indexed by the weather type. If kTypes grows, each needs a new entry, since
// missing ones become zero: no sunlight, or clip 0.
constexpr float kSunIntensity[WeatherManager::kTypes] = {1.4f, 1.2f, 0.8f, 0.6f, 0.4f};
constexpr int kAmbientClip[WeatherManager::kTypes] = {2, 2, 3, 4, 4};
constexpr int kThunderClip = 5;
}  // namespace

void LevelManager::SetupWeather() {
  // Without skies the whole setup is skipped, and weather_id, rain, light and sound stay as they
  // were.
  if (WeatherSkyboxes.empty()) return;
  int sceneId = 0;
  if (GameManager* gm = GameManager::Instance()) {
    // The corrected scene is written back to the player data, not just used here.
    if (gm->PlayerData_.CurrentSceneId == -1) gm->PlayerData_.CurrentSceneId = 0;
    sceneId = gm->PlayerData_.CurrentSceneId;
  }
  WeatherManager* wm = WeatherManager::Instance();
  int type = Mathf::Clamp(wm ? wm->WeatherOf(sceneId) : 0, 0, WeatherManager::kTypes - 1);
  // The first lesson is taught under a clear sky: no rain over the panels, no lightning.
  if (engine().FindObjectOfType<TutorialManager>()) type = 0;
  weather_id = type;

  RenderSettings& rs = engine().System<RenderSettings>();
  // Ambient light and fog of the weather; the sky and the sun's strength follow below.
  WeatherLooks::Apply(type, rs, nullptr);
  // With fewer skies than types the last one stands in: three skies give types 3 and 4 index 2.
  rs.sky = WeatherSkyboxes[static_cast<size_t>(std::min<int>(type, static_cast<int>(WeatherSkyboxes.size()) - 1))];
  if (GameObject* r = rain.get()) r->SetActive(type >= 3);
  if (Light* l = light_main.get()) {
    l->intensity = kSunIntensity[type];
    old_light_intesiv = l->intensity;
  }
  if (SoundPlayer* sp = engine().FindObjectOfType<SoundPlayer>()) {
    AudioSource* s = sp->general();
    AudioClipPtr c = sp->clip(kAmbientClip[type]);
    if (s && c) {
      s->clip = c;
      s->loop = true;
      s->Play();
    }
  }
}

// Two countdowns alternate: NextFlashTime runs through the calm, then FlashTime through the flash.
// With the preset values that is 5 seconds of calm and 0.2 of flashing, after which both are drawn
// anew.
void LevelManager::StormStep(float dt) {
  if (weather_id != 4) return;
  Light* l = light_main.get();
  NextFlashTime = Mathf::MoveTowards(NextFlashTime, 0.0f, dt);
  if (NextFlashTime > 0) {
    // The light is remembered only during the calm; during a flash this would store one of the
    // random intensities.
    if (l) old_light_intesiv = l->intensity;
    return;
  }
  RenderSettings& rs = engine().System<RenderSettings>();
  FlashTime = Mathf::MoveTowards(FlashTime, 0.0f, dt);
  // A new intensity in each step makes the light flicker.
  if (l) l->intensity = Random::Range(2.0f, 8.0f);
  rs.sky.flash = 1.0f;
  // MoveTowards stops exactly at zero, so comparing floats for equality works here.
  if (FlashTime == 0.0f) {
    if (l) l->intensity = old_light_intesiv;
    rs.sky.flash = 0.0f;
    NextFlashTime = Random::Range(10.0f, 50.0f);
    FlashTime = Random::Range(0.2f, 0.8f);
    if (SoundPlayer* sp = engine().FindObjectOfType<SoundPlayer>()) {
      AudioSource* s = sp->general();
      AudioClipPtr c = sp->clip(kThunderClip);
      // PlayOneShot lets the thunder sound over the ambient loop on the same source.
      if (s && c) s->PlayOneShot(c);
    }
  }
}
