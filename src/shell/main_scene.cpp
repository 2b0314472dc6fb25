/*
 * Runs the main menu. Start clears the profile's location state and shows the current language;
 * the button handlers then change shared state or leave for another scene, mostly through
 * LoadSceneBehindCover. setColorPressBtn and CloseCurrentWindow work as a pair over
 * current_WindowState, which remembers whose tint has to be undone. The GameManager and
 * LanguageManager are looked up on each use and may be absent.
 */
#include "shell/main_scene.h"

#include "core/game_manager.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shell/language_manager.h"

MainScene* MainScene::Instance() {
  return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<MainScene>() : nullptr;
}

void MainScene::Start() {
  ShowLanguage();
  GameManager* gm = GameManager::Instance();
  if (gm) {
    // Arriving in the menu always leaves any location behind.
    PlayerData& p = gm->PlayerData_;
    p.CurrentSceneId = -1;
    p.CurrentTournamentId = -1;
    p.CurrentLocationType = LocationType::FreeFishing;
    // The music carries on across scenes once it has started.
    if (AudioSource* music = gm->GetComponent<AudioSource>(); music && !music->isPlaying()) music->Play();
  }
  Invoke("SetTutorialDone", 1.0f, [this] { SetTutorialDone(); });
  if (gm) {
    // The sign-in answer can arrive after the menu has been replaced, so the callback holds a Ref
    // it can test instead of a bare this.
    Ref<MainScene> self(this);
    gm->gameServices().Authenticate([self](bool ok) {
      if (!self) return;
      Debug::Log(ok ? "Authenticated, checking achievements" : "Failed to authenticate");
    });
  }
}

void MainScene::Update() {
  transform().Rotate(Vec3::up(), rotation_speed * Time::deltaTime(), Space::Self);
  GameManager* gm = GameManager::Instance();
  // Checked every frame, so a ban that becomes known while the menu is open still shows, and a
  // panel that gets hidden comes back. The activeSelf test avoids repeated activation.
  if (gm && gm->PlayerData_.is_banned == 1 && banPanel && !banPanel->activeSelf()) banPanel->SetActive(true);
}

void MainScene::SetTutorialDone() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  PlayerData& p = gm->PlayerData_;
  if (p.isTutorialReached && p.Tutorial == 0) {
    p.SetTutorialDone();
    // Cleared so that the next menu visit does not complete the tutorial again.
    p.isTutorialReached = false;
  }
  // Tested after the completion above, so a Tutorial value changed by that call hides the button
  // at once.
  if (p.Tutorial != 0 && tutorialButton) tutorialButton->SetActive(false);
}

void MainScene::TutorialButton() {
  if (GameManager* gm = GameManager::Instance()) {
    PlayerData& p = gm->PlayerData_;
    p.CurrentLocationType = LocationType::FreeFishing;
    p.CurrentTournamentId = -1;
  }
  LoadSceneBehindCover(tutorialScene);
}

void MainScene::LoadSceneBehindCover(const std::string& sceneName) {
  if (loadingMaskPanel) {
    loadingMaskPanel->SetActive(true);
    loadingMaskPanel->transform.SetAsLastSibling();
  }
  // One frame with the cover on screen before the scene is replaced.
  Engine* e = &engine();
  // The callback runs a frame later, so it holds its own copy of the name and the engine pointer,
  // and needs neither this object nor the caller's string.
  WaitFrames(1, [e, sceneName] { e->LoadScene(sceneName); });
}

void MainScene::ShopAndEquipmentButton() { LoadSceneBehindCover("EquipmentAndShop"); }
void MainScene::QuestButton() { LoadSceneBehindCover("QuestScene"); }
void MainScene::FishMarket() { LoadSceneBehindCover("Fishmarket"); }

// The game server's rankings when the game has them, else the platform's leaderboards.
void MainScene::Leaderboard() {
  if (engine().scenes().Has(leaderboardScene)) {
    LoadSceneBehindCover(leaderboardScene);
    return;
  }
  if (GameManager* gm = GameManager::Instance()) gm->gameServices().ShowLeaderboardUI();
}

void MainScene::ApplicationExit() {
  engine().device().Quit();
}

void MainScene::ShowLanguage() {
  LanguageManager* lm = LanguageManager::Instance();
  if (!lm) return;
  const int id = lm->currentLanguageID;
  // The id may come straight from the preferences, so it is checked against each list; one out of
  // range leaves the authored picture and name in place.
  if (ButtonLanguageImage && id >= 0 && id < static_cast<int>(lm->LangIcons.size()))
    ButtonLanguageImage->SetSprite(lm->LangIcons[static_cast<size_t>(id)]);
  if (ButtonLanguageName && id >= 0 && id < static_cast<int>(lm->LangName.size()))
    ButtonLanguageName->text = lm->LangName[static_cast<size_t>(id)];
}

void MainScene::ChangeLanguageButton() {
  LanguageManager* lm = LanguageManager::Instance();
  if (!lm || lm->LangIcons.empty()) return;
  lm->currentLanguageID += 1;
  // With eight icons, id 7 becomes 8 and wraps to 0, which is English.
  if (lm->currentLanguageID >= static_cast<int>(lm->LangIcons.size())) lm->currentLanguageID = 0;
  ShowLanguage();
  engine().prefs().SetInt("LANGUAGE_ID", lm->currentLanguageID);
  // The new id must be set before this call, because each text reads it through GetText while
  // being enabled again.
  lm->RefreshLanguage();
  CloseCurrentWindow();
}

void MainScene::AddLuckuSpin() {
  // One spin panel at a time: presses are ignored while the last one is alive.
  if (currLuckySpin) return;
  GameObject* canvas = engine().Find("Canvas");
  if (!canvas || !engine().HasTemplate(LuckySpinPrefab)) return;
  currLuckySpin = engine().Instantiate(LuckySpinPrefab, &canvas->transform, canvas->transform.position(), Quat::identity());
}

void MainScene::setColorPressBtn(int type_index) {
  if (type_index == 1) {
    if (freefishingBtn) freefishingBtn->color = btnOnColor;
    current_WindowState = WindowMain::FreeFishing;
  } else if (type_index == 2) {
    if (tournamentBtn) tournamentBtn->color = btnOnColor;
    current_WindowState = WindowMain::Tournament;
  }
}

void MainScene::CloseCurrentWindow() {
  for (const Ref<GameObject>& w : WindowsScenes)
    if (w) w->SetActive(false);
  if (current_WindowState == WindowMain::FreeFishing && freefishingBtn) freefishingBtn->color = Color::white();
  if (current_WindowState == WindowMain::Tournament && tournamentBtn) tournamentBtn->color = Color::white();
  // Reset last, since the two tests above read it to find the tinted button.
  current_WindowState = WindowMain::None;
}
