/*
 * Brings up the run's shared state and keeps audio and text size in line with the profile on later
 * frames. Waking claims the run, fills the catalogs and binds the profile to the engine, to these
 * catalogs and to the game services. The first frame then reads the stored profile and starts the
 * sign-in. That order matters: reading checks stored ids against the catalogs and may ask for the
 * lucky wheel through the callback set on waking.
 */
#include "core/game_manager.h"

#include "platform/ui_text.h"

#include "platform/audio.h"
#include "core/content_files.h"
#include "core/text_lookup.h"
#include "core/weight_text.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/render.h"

// Defined here because the header only forward-declares GameServices, and its unique_ptr needs the
// complete type to be destroyed.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

GameManager* GameManager::Instance() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().RunLongInstance<GameManager>();
}

void GameManager::Awake() {
  Debug::Log("Avake gamemanager " + engine().activeSceneName());
  if (!engine().ClaimRunLong(this)) return;  // the first one stays
  LoadContent(contentFolder.empty() ? ContentFiles::Folder() : contentFolder);
  if (!services_) services_ = std::make_unique<LocalGameServices>(&engine().prefs());
  PlayerData_.Bind(&engine(), this);
  PlayerData_.gameServices = services_.get();
  // Must be set before Start reads the profile, since a new play day found there calls it.
  PlayerData_.onShowSpinn = [this] { PlaceLuckyWheel(); };
}

bool GameManager::LoadContent(const std::string& folder) {
  Catalog loaded;
  contentFaults_.clear();
  contentLoaded_ = ContentLoader::Load(folder, loaded, contentFaults_);
  for (const auto& f : contentFaults_) Debug::LogError("content: " + f.ToString());
  // Assigns only the Catalog part, so the pointer PlayerData_ holds to this object stays valid
  // after a reload. After a failed load, whatever was read still replaces the old catalogs.
  static_cast<Catalog&>(*this) = std::move(loaded);
  return contentLoaded_;
}

void GameManager::Start() {
  if (Instance() != this) return;
  QualitySettings& quality = engine().System<QualitySettings>();
  quality.vSyncCount = 0;
  quality.targetFrameRate = 30;
  PlayerData_.GetDataFromPrefs();
  Debug::Log("start gamemanager");
  engine().device().SetScreenNeverSleeps(true);
  // The callback holds a Ref rather than this, and tests it, because the answer may come after the
  // object is gone.
  Ref<GameManager> self(this);
  gameServices().Authenticate([self](bool ok) {
    if (GameManager* gm = self.get()) gm->ProcessAuthentication(ok);
  });
}

void GameManager::Update() {
  if (Instance() != this) return;
  // The sound setting wins over whatever paused or resumed the audio.
  if (PlayerData_.sound_switch == 1 && AudioListener::pause())
    AudioListener::SetPause(false);
  else if (PlayerData_.sound_switch == 0 && !AudioListener::pause())
    AudioListener::SetPause(true);
  // So does the text size, whichever way the profile changed (settings, an imported save).
  const float scale = PlayerData::TextScaleFor(PlayerData_.text_size);
  // Set only on a difference, not on every frame.
  if (TextScale() != scale) SetTextScale(scale);
}

std::string GameManager::ConvertWeight(float kilograms) const { return ::ConvertWeight(kilograms, PlayerData_.weight_unit); }

std::string GameManager::GetTournamentTargetTextByID(int id) const {
  switch (id) {
    case 0: return TextLookup::GetText("MOST_AMOUNT_FISH");
    case 1: return TextLookup::GetText("MOST_AMOUNT_FISH_WEIGHT");
    case 2: return TextLookup::GetText("BEST_FISH");
    default: return "";
  }
}

void GameManager::Vibrate() {
  if (PlayerData_.vibration_swith != 0) engine().device().Vibrate();
}

void GameManager::ProcessAuthentication(bool success) {
  Debug::Log(success ? "Authenticated, checking achievements" : "Failed to authenticate");
}

GameServices& GameManager::gameServices() {
  if (!services_) services_ = std::make_unique<LocalGameServices>(&engine().prefs());
  PlayerData_.gameServices = services_.get();
  return *services_;
}

void GameManager::SetGameServices(std::unique_ptr<GameServices> services) {
  // Destroys the previous service, so the raw pointer in the profile has to be renewed right
  // after.
  services_ = std::move(services);
  PlayerData_.gameServices = services_.get();
}

void GameManager::PlaceLuckyWheel() {
  Engine& e = engine();
  GameObject* canvas = e.Find("Canvas");
  if (!canvas || !e.HasTemplate(whell_fortune_prefab)) return;  // no wheel in this scene
  // The panel's own layout centres it on the canvas.
  e.Instantiate(whell_fortune_prefab, &canvas->transform);
}

GameManager* CreateGameManager(Engine& engine) {
  GameObject* go = engine.CreateGameObject("GameManager");
  return go->AddComponent<GameManager>();
}
