/*
 * Drives the globe from the choice of a country to an opened location. ShowCountryByID clears the
 * old view and stores the country; Update then calls FlyToCountry until the delayed
 * SelectedCountry changes the mode, CameraControl brings the camera to rest, and ShowLocations
 * places the markers and opens the panel. Choosing a marker leads back into
 * ShowLocationQuestPanel, which fills the panel after a short wait. Several steps are delayed
 * calls, so mode, isFlyingAnim and isLocationViewMap decide what may run next, and a new choice
 * must reset them together.
 */
#include "quests/quest_scene.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/time.h"
#include "quests/map_pointer.h"
#include "quests/quest_location_panel.h"
#include "shell/language_manager.h"

namespace {

const GameQuest* Country(int index) {
  GameManager* gm = GameManager::Instance();
  if (!gm || index < 0 || index >= static_cast<int>(gm->game_quest.size())) return nullptr;
  return &gm->game_quest[static_cast<size_t>(index)];
}

void SetShow(GameObject* go, const char* parameter, bool on) {
  if (Animator* a = go ? go->GetComponent<Animator>() : nullptr) a->SetBool(parameter, on);
}

}  // namespace

int QuestScene::LocationReward(int level, int gameOld) {
  // The rate falls with the play days: level 10 pays 600 for gameOld 1, 450 for 2, 300 for 3 and
  // 150 for any other value. Level 40 with gameOld 1 would make 2400 and is cut to 2000.
  const int perLevel = gameOld == 1 ? 60 : gameOld == 2 ? 45 : gameOld == 3 ? 30 : 15;
  return std::min(2000, level * perLevel);
}

int QuestScene::PayLocationReward() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->PlayerData_.isTargetLocationQuestReached) return 0;
  PlayerData& p = gm->PlayerData_;
  // Cleared before the coins are added, so opening the map again pays nothing more. A refused
  // payment returns 0 and the reward panel stays hidden.
  p.isTargetLocationQuestReached = false;
  const int coins = LocationReward(p.Level, p.GameOld);
  return p.AddSubCoins(coins) ? coins : 0;
}

void QuestScene::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (AudioSource* music = gm->GetComponent<AudioSource>(); music && !music->isPlaying()) music->Play();
  PlayerData& p = gm->PlayerData_;
  CurrentSelectQuestID = p.CurrentQuestID;
  currentShowLocationQuest = p.CurrentQuestLocationID;
  if (map) map->SetZoom(currentZoom);
  if (CurrentSelectQuestID == -1) mode = Mode::FirstSelect;
  CurrentShowQuestID = CurrentSelectQuestID;

  for (int c = 0; c < 5; ++c) {
    const bool reached = c < static_cast<int>(gm->game_quest.size()) && p.GetQestCountryIsReached(c);
    // Country c opens button c + 1, so button 0 is left as the scene sets it.
    if (c + 1 < static_cast<int>(ButtonsCountry.size()) && ButtonsCountry[static_cast<size_t>(c) + 1])
      ButtonsCountry[static_cast<size_t>(c) + 1]->interactable = reached;
    if (reached && map) map->ShowCountrySurface(map->CountryIndex(gm->game_quest[static_cast<size_t>(c)].CountryName), showAllCountryColor);
  }

  const int paid = PayLocationReward();
  if (rewardText) rewardText->text = "+" + std::to_string(paid);
  if (rewardPanel) {
    rewardPanel->SetActive(paid > 0);
    if (paid > 0)
      Invoke("HideReward", 4, [this] {
        if (rewardPanel) rewardPanel->SetActive(false);
      });
  }
}

void QuestScene::Update() {
  if (chooseCountryHint) chooseCountryHint->SetActive(CurrentShowQuestID == -1);
  if (CurrentShowQuestID != -1 && mode != Mode::SelectedCountry) FlyToCountry(CurrentShowQuestID);
  CameraControl();
}

void QuestScene::FlyToCountry(int country) {
  const GameQuest* q = Country(country);
  if (!q || !map) return;
  CurrentSelectQuestID = country;
  const float dt = Time::deltaTime();
  // A new country enters this chain from the middle: first zoom back out to 1, then start the
  // flight, then zoom towards country_zoom while it lasts. From 0.6 the way out takes 0.4 / 0.8 =
  // 0.5 seconds.
  if (isFlyingAnim) {
    currentZoom = Mathf::MoveTowards(currentZoom, q->country_zoom, 0.4f * dt);
    map->SetZoom(currentZoom);
  } else if (currentZoom < 1) {
    currentZoom = Mathf::MoveTowards(currentZoom, 1, 0.8f * dt);
    map->SetZoom(currentZoom);
  } else if (!IsInvoking("SelectedCountry")) {
    // The IsInvoking test above lets this run once per choice, even if the globe declines the
    // flight and isFlyingAnim stays false.
    isFlyingAnim = map->FlyToCountry(q->CountryName, 1);
    map->BlinkCountry(map->CountryIndex(q->CountryName), blikkCountryColor, 2, 0.1f);
    Invoke("SelectedCountry", 2, [this] { SelectedCountry(); });
  }
}

void QuestScene::SelectedCountry() {
  isFlyingAnim = false;
  mode = Mode::SelectedCountry;
  isCameraZoom = true;
  GameManager* gm = GameManager::Instance();
  const int stored = gm ? gm->PlayerData_.CurrentQuestLocationID : -1;
  // The location last played is shown first; -1 means there is none.
  currentShowLocationQuest = stored == -1 ? 0 : stored;
  if (const GameQuest* q = Country(CurrentShowQuestID); q && map)
    map->ShowCountrySurface(map->CountryIndex(q->CountryName), selectedCountryColor);
}

void QuestScene::CameraControl() {
  if (!map) return;
  Camera* cam = map->camera.get();
  const float dt = Time::deltaTime();
  const GameQuest* q = Country(CurrentShowQuestID);
  const bool chosen = CurrentShowQuestID != -1;
  map->SetAutoRotation(chosen ? 0.0f : 0.2f);
  map->SetUserRotation(!chosen);
  if (!cam) return;
  // The camera turns away from the country by camera_rotation so that the country clears
  // the location panel: up on a tall screen (panel below), left on a wide one (panel right).
  const bool portrait = Camera::screenHeight() > Camera::screenWidth();
  const bool selected = mode == Mode::SelectedCountry && isCameraZoom && q;
  const float fovTarget = selected ? q->camera_zoom : 40;
  const float turnTarget = selected ? q->camera_rotation : 0;
  // MoveTowards stops exactly on its target, which is why the equality test for settled can
  // succeed. At 30 degrees a second, going from 40 to 25 takes half a second.
  cam->fieldOfView = Mathf::MoveTowards(cam->fieldOfView, fovTarget, (selected ? 30 : 20) * dt);
  cameraTurn_ = Mathf::MoveTowards(cameraTurn_, turnTarget, 20 * dt);
  cam->transform().localRotation = portrait ? Quat::Euler(cameraTurn_, 0, 0) : Quat::Euler(0, cameraTurn_, 0);
  if (!selected) return;
  const bool settled = cam->fieldOfView == fovTarget && cameraTurn_ == turnTarget;
  // The flag lets the markers be created once per chosen country; RemovePointers clears it for the
  // next one.
  if (settled && !isLocationViewMap) {
    isLocationViewMap = true;
    ShowLocations();
  }
}

void QuestScene::ShowLocations() {
  const int k = CurrentShowQuestID;
  const GameQuest* q = Country(k);
  if (!q || k >= static_cast<int>(CountryQuest.size()) || !pointersMapContainer) return;
  const auto& points = CountryQuest[static_cast<size_t>(k)].MapPoints;
  // Point i belongs to location i, so both lists must keep the same order; surplus entries on
  // either side get no marker.
  for (size_t i = 0; i < points.size() && i < q->questLocations.size(); ++i) {
    GameObject* go = engine().Instantiate(pointerTemplate, &pointersMapContainer->transform);
    MapPointer* mp = go ? go->GetComponent<MapPointer>() : nullptr;
    if (!mp) continue;
    const QuestsLocation& loc = q->questLocations[i];
    // The marker's Start reads these ids for its icon, so they are filled in before its first
    // frame.
    mp->quest_id = static_cast<int>(i);
    mp->country_id = k;
    if (mp->LocNametext) mp->LocNametext->text = LanguageManager::GetText(loc.Language_key_desc);
    mp->LocationID = loc.locationID;
    mp->HandleObjectMap = points[i];
    go->transform.SetAsFirstSibling();
    SetShow(go, "jump", static_cast<int>(i) == currentShowLocationQuest);
    mp->Follow();
  }
  ShowLocationQuestPanel(currentShowLocationQuest);
}

void QuestScene::RemovePointers() {
  isLocationViewMap = false;
  if (!pointersMapContainer) return;
  for (Transform* child : pointersMapContainer->transform.children()) engine().Destroy(child->gameObject());
}

void QuestScene::RefreshMapPointers() {
  if (!pointersMapContainer) return;
  for (MapPointer* mp : pointersMapContainer->GetComponentsInChildren<MapPointer>()) mp->Refresh();
}

void QuestScene::ShowCountryByID(int country) {
  // The pending SelectedCountry call reads CurrentShowQuestID when it fires, so a change during
  // the flight would mark a country the globe has not flown to.
  if (isFlyingAnim) return;
  RemovePointers();
  HideLocationQuestPanel();
  // Has to run before CurrentShowQuestID is overwritten below, or the new flag would get the reset
  // meant for the old one.
  if (CurrentShowQuestID >= 0 && CurrentShowQuestID < static_cast<int>(ChooseCountryFlags.size()))
    if (Animator* flag = ChooseCountryFlags[static_cast<size_t>(CurrentShowQuestID)].get()) flag->SetTrigger("reset");
  mode = Mode::FirstSelect;
  isCameraZoom = false;
  if (map) map->HideAllSurfaces();
  CurrentShowQuestID = country;
  isFlyingAnim = false;
  currentShowLocationQuest = 0;
  // Otherwise SelectedCountry would bring back the location index of the country played before.
  if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.CurrentQuestLocationID = 0;
  if (country >= 0 && country < static_cast<int>(ChooseCountryFlags.size()))
    if (Animator* flag = ChooseCountryFlags[static_cast<size_t>(country)].get()) flag->SetTrigger("pulse");
}

void QuestScene::ShowLocationQuestPanel(int questLocation) {
  if (questLocation == -1) return;
  if (pointersMapContainer)
    for (MapPointer* mp : pointersMapContainer->GetComponentsInChildren<MapPointer>())
      SetShow(mp->gameObject(), "jump", mp->quest_id == questLocation);
  currentSelectedLocationQuest = currentShowLocationQuest = questLocation;
  GameObject* container = locationQuestContainer.get();
  if (!container) return;
  // A hide still pending would switch the container off again, and an earlier wait would fill in a
  // location the player has already left; the last choice wins.
  CancelInvoke("HidePanel");
  CancelWait(panelWait_);
  SetShow(container, "show", false);
  panelWait_ = WaitSeconds(0.8f, [this, questLocation] {
    GameObject* c = locationQuestContainer.get();
    if (!c) return;
    c->SetActive(true);
    SetShow(c, "show", true);
    FillPanel(questLocation);
  });
}

void QuestScene::FillPanel(int i) {
  const GameQuest* q = Country(CurrentSelectQuestID);
  QuestLocationPanel* panel = locationQuestContainer ? locationQuestContainer->GetComponentInChildren<QuestLocationPanel>(true) : nullptr;
  if (!q || !panel || i < 0 || i >= static_cast<int>(q->questLocations.size())) return;
  const QuestsLocation& loc = q->questLocations[static_cast<size_t>(i)];
  // Without a picture of its own, location 7 uses the sprite "location_7".
  if (panel->locationImgage) panel->locationImgage->SetSprite(loc.LocationImage.empty() ? "location_" + std::to_string(loc.locationID) : loc.LocationImage);
  if (panel->questName) panel->questName->text = LanguageManager::GetText(loc.Language_key_desc);
  panel->scene_name = loc.SceneName;
  panel->quest_country_id = CurrentSelectQuestID;
  panel->quest_country_location_id = i;
  panel->location_id = loc.locationID;
  // RefreshLocation works from the ids set above, so it comes last.
  panel->RefreshLocation();
}

void QuestScene::HideLocationQuestPanel() {
  // Without this a panel due to open would come back after being hidden.
  CancelWait(panelWait_);
  GameObject* container = locationQuestContainer.get();
  if (!container) return;
  SetShow(container, "show", false);
  // The container stays active for a second so that the animator can play the hiding.
  Invoke("HidePanel", 1, [this] {
    if (locationQuestContainer) locationQuestContainer->SetActive(false);
  });
}

void QuestScene::BackToMainScene() { engine().LoadScene("MainScene"); }
