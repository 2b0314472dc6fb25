/*
 * Runs one location's panel: its weather icon, its licence state and the way into free fishing.
 * The weather is polled on fixed updates and redrawn on change, while the licence view is
 * refreshed on enabling and after a purchase. Player data belongs to the game manager; this code
 * reads it and records the chosen location there before the scene changes.
 */
#include "quests/location_handle.h"

#include "core/game_manager.h"
#include "fishing/weather_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "shell/language_manager.h"
#include "shell/main_scene.h"


void LocationHandle::OnEnable() {
  // The check repeats on each enabling, so a licence gained while the panel was hidden shows up.
  if (isLicenceRequest) CheckLicence();
}

void LocationHandle::Start() { ShowWeather(); }

void LocationHandle::FixedUpdate() {
  // Comparing with the last shown id avoids setting the sprite on every step.
  if (LocationWeather() != currentWeatherID) ShowWeather();
}

int LocationHandle::LocationWeather() const {
  if (const WeatherManager* w = WeatherManager::Instance()) return w->WeatherOf(LocationId());
  // Without a weather manager the location counts as weather 0.
  return 0;
}

std::string LocationHandle::WeatherIconName(int weatherType) const {
  if (const WeatherManager* w = WeatherManager::Instance())
    if (weatherType >= 0 && weatherType < static_cast<int>(w->WeatherIcons.size()))
      return w->WeatherIcons[static_cast<size_t>(weatherType)];
  // Used without a manager or for an id outside its icon list: with three icons, id 3 gives
  // "weather_3".
  return "weather_" + std::to_string(weatherType);
}

void LocationHandle::ShowWeather() {
  currentWeatherID = LocationWeather();
  if (weatherImage) weatherImage->SetSprite(WeatherIconName(currentWeatherID));
}

void LocationHandle::CheckLicence() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  const int id = LocationId();
  if (p.HasLicence(id)) {
    // The request panel and the start button are always switched in opposite directions, so
    // fishing cannot be started from here while the licence is missing.
    if (requestLicencePanel) requestLicencePanel->SetActive(false);
    if (startBtn) startBtn->SetActive(true);
    return;
  }
  if (requestLicencePanel) requestLicencePanel->SetActive(true);
  if (startBtn) startBtn->SetActive(false);
  // The red number is six times the location id: location 3 shows 18.
  if (requestLicenceText)
    requestLicenceText->text =
        LanguageManager::GetText("REQUEST_LICENCE") + " <color=red>" + std::to_string(id * 6) + "</color>";
  if (prizeLicenceButtonText) prizeLicenceButtonText->text = std::to_string(p.GetLicencePrize(id));
}

void LocationHandle::BuyLicence() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->PlayerData_.BuyLicence(LocationId())) {
    Debug::Log("nie kupiono licencji");
    return;
  }
  Debug::Log("kupiono licencje");
  // Running the check again swaps the request panel for the start button.
  CheckLicence();
}

void LocationHandle::FreeFishingButton(const std::string& sceneName) {
  GameManager* gm = GameManager::Instance();
  // Location and type are stored before loading begins, so the new scene can read them. Without a
  // game manager the scene still loads.
  if (gm) {
    gm->PlayerData_.CurrentSceneId = LocationId();
    gm->PlayerData_.CurrentLocationType = LocationType::FreeFishing;
  }
  // The menu's covered loading is preferred; outside the menu the engine loads the scene directly.
  if (MainScene* menu = MainScene::Instance())
    menu->LoadSceneBehindCover(sceneName);
  else
    engine().LoadScene(sceneName);
}
