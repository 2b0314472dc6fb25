// Scene flow from the start screen to the main menu, and the main menu's controls.
#include "shell/menu_fixture.h"

#include "platform/audio.h"
#include "platform/game_services.h"
#include "scenes/main_menu_scene.h"
#include "shell/language_manager.h"
#include "shell/player_panel.h"
#include "shell/toast.h"

namespace {

using MenuFlowTest = MenuFixture;

// Drives the start screen and the main menu as a player would and checks the widgets, the stored
// preferences and the profile. A test opens a scene, lets frames pass, then taps widgets by path
// or calls the menu's methods directly. GameManager and its profile outlive a scene load while the
// menu is built anew, so menu pointers are fetched again after Open. Preferences have to be
// written before the first Open; once a GameManager exists, GetDataFromPrefs must run for the
// profile to take them up.
TEST_F(MenuFlowTest, StartScreenOpensTheMainMenuAfterTwoSecondsKeepingTheRunLongComponents) {
  Open("StartScene");
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(LanguageManager::Instance(), nullptr);
  ASSERT_NE(Toast::Instance(), nullptr);
  EXPECT_EQ(e.scenes().BuildIndexOf("StartScene"), 0);
  EXPECT_EQ(e.scenes().BuildIndexOf("MainScene"), 1);
  // Open already ran one frame, so 57 more make 58 of 1/30 s, about 1.93 s; the 6 frames of the
  // next step bring it to 64, about 2.13 s, past the two-second switch.
  Step(1.9f);
  EXPECT_EQ(e.activeSceneName(), "StartScene");
  Step(0.2f);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_NE(Menu(), nullptr);
  // The menu music runs from the game manager's object and goes on.
  AudioSource* music = gm->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  // A second visit to the start scene brings no second set of run-long components.
  Open("StartScene");
  EXPECT_EQ(GameManager::Instance(), gm);
  EXPECT_EQ(e.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(e.FindObjectsOfType<LanguageManager>().size(), 1u);
}

// With 8 icons, taps 1 to 7 reach ids 1 to 7 and the eighth wraps to 0. Preference, flag, name and
// menu label are compared after every tap, so a part that misses the change shows up with its
// language.
TEST_F(MenuFlowTest, LanguageButtonStepsThroughEveryLanguageStoringEachIdAndReturnsToTheFirst) {
  Open("MainScene");
  LanguageManager* lm = LanguageManager::Instance();
  ASSERT_EQ(lm->currentLanguageID, 0);
  const size_t count = lm->LangIcons.size();
  ASSERT_EQ(count, 8u);
  ASSERT_EQ(lm->LangName.size(), count);
  std::string firstLabel = TextAt("Canvas/MenuButtons/FreeFishingButton/Label");
  std::vector<std::string> labels;
  for (size_t i = 1; i <= count; ++i) {
    Tap("Canvas/LanguageButton");
    const int want = static_cast<int>(i % count);
    EXPECT_EQ(lm->currentLanguageID, want);
    // The default of -1 tells a missing entry from a stored id 0.
    EXPECT_EQ(e.prefs().GetInt("LANGUAGE_ID", -1), want);
    Image* flag = Get("Canvas/LanguageButton/Flag")->GetComponent<Image>();
    ASSERT_TRUE(flag->sprite);
    EXPECT_EQ(flag->sprite->name, lm->LangIcons[static_cast<size_t>(want)]);
    EXPECT_TRUE(flag->sprite->texture) << "flag of language " << want << " is drawn";
    EXPECT_EQ(TextAt("Canvas/LanguageButton/Name"), lm->LangName[static_cast<size_t>(want)]);
    labels.push_back(TextAt("Canvas/MenuButtons/FreeFishingButton/Label"));
    EXPECT_EQ(labels.back(), lm->Lookup("MENU_FREE_FISHING"));
  }
  // The static texts followed: every language has its own label, and the first comes back.
  EXPECT_EQ(labels.back(), firstLabel);
  EXPECT_NE(labels[0], firstLabel);  // Polish
}

// No frame runs between the language change and the checks, so the window must be gone from Find
// and the state back to None by the time ChangeLanguageButton returns.
TEST_F(MenuFlowTest, LanguageChangeClosesTheOpenWindow) {
  Open("MainScene");
  Tap("Canvas/MenuButtons/FreeFishingButton");
  ASSERT_TRUE(Get("Canvas/FreeFishingWindow")->activeSelf());
  EXPECT_EQ(Menu()->current_WindowState, WindowMain::FreeFishing);
  Menu()->ChangeLanguageButton();
  EXPECT_EQ(e.Find("Canvas/FreeFishingWindow"), nullptr);
  EXPECT_EQ(Menu()->current_WindowState, WindowMain::None);
}

// Tint and current_WindowState move together: setColorPressBtn sets both for a window, and
// CloseCurrentWindow puts back white and None.
TEST_F(MenuFlowTest, WindowButtonTintAndCloseCurrentWindow) {
  Open("MainScene");
  MainScene* m = Menu();
  Image* free = Get("Canvas/MenuButtons/FreeFishingButton")->GetComponent<Image>();
  ASSERT_EQ(m->freefishingBtn.get(), free);
  // Values other than the two windows change nothing.
  for (int v : {0, 3, -1}) {
    m->setColorPressBtn(v);
    EXPECT_EQ(m->current_WindowState, WindowMain::None) << v;
    EXPECT_EQ(free->color, Color::white()) << v;
  }
  // Closing with nothing open tints nothing.
  m->CloseCurrentWindow();
  EXPECT_EQ(free->color, Color::white());
  Tap(free->gameObject());
  EXPECT_EQ(free->color, m->btnOnColor);
  EXPECT_EQ(m->current_WindowState, WindowMain::FreeFishing);
  Tap("Canvas/FreeFishingWindow/CloseButton");
  EXPECT_EQ(free->color, Color::white());
  EXPECT_EQ(m->current_WindowState, WindowMain::None);
  EXPECT_EQ(e.Find("Canvas/FreeFishingWindow"), nullptr);
  // The tournament button is tinted the same way when there is one.
  GameObject* fake = CreateUiObject(e, "Tournament", &Get("Canvas")->transform);
  m->tournamentBtn = fake->AddComponent<Image>();
  m->setColorPressBtn(2);
  EXPECT_EQ(m->current_WindowState, WindowMain::Tournament);
  EXPECT_EQ(m->tournamentBtn->color, m->btnOnColor);
  m->CloseCurrentWindow();
  EXPECT_EQ(m->tournamentBtn->color, Color::white());
}

// Entering the menu drops what an earlier trip left in the profile: 4 and 9 become -1, and the
// tournament type turns into free fishing.
TEST_F(MenuFlowTest, MenuStartResetsTheCurrentLocationAndTheMenuObjectTurns) {
  Open("MainScene");
  // The reference stays good across the second Open because the profile belongs to the
  // GameManager, which survives scene loads.
  PlayerData& p = Player();
  p.CurrentSceneId = 4;
  p.CurrentTournamentId = 9;
  p.CurrentLocationType = LocationType::Tournament;
  Open("MainScene");
  EXPECT_EQ(p.CurrentSceneId, -1);
  EXPECT_EQ(p.CurrentTournamentId, -1);
  EXPECT_EQ(p.CurrentLocationType, LocationType::FreeFishing);
  MainScene* m = Menu();
  float before = m->transform().eulerAngles().y;
  Step(2.0f);
  float turned = m->transform().eulerAngles().y - before;
  EXPECT_NEAR(turned, 2.0f * m->rotation_speed, 0.1f);
}

// Runs the unbanned account first, so the loop ends with the panel up, which the checks after it
// depend on.
TEST_F(MenuFlowTest, BanPanelShowsForABannedAccountOnly) {
  for (int banned : {0, 1}) {
    e.prefs().SetInt("BANNED", banned);
    // No manager exists in the first pass, and loading the scene reads the preference. In the
    // second pass it does exist and would keep the old value without this read.
    if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.GetDataFromPrefs();
    Open("MainScene");
    Step(0.1f);
    ASSERT_TRUE(Menu()->banPanel);
    EXPECT_EQ(Menu()->banPanel->activeSelf(), banned == 1) << banned;
  }
  // Once shown it stays: nothing on it closes it, and it takes every tap.
  Step(1.0f);
  EXPECT_TRUE(Menu()->banPanel->activeSelf());
  // A point in the upper part of the 1280 by 720 screen. The front hit is the one that gets the
  // tap, so it must belong to BanCanvas and not to the menu.
  auto hits = e.System<UiSystem>().RaycastAll({640, 600});
  ASSERT_FALSE(hits.empty());
  EXPECT_TRUE(hits.front()->transform().IsChildOf(&Get("BanCanvas")->transform));
}

// The hint needs at least two play days and a RATE_INFO of 0, and showing it writes 1. Day 1
// therefore leaves 0 stored, day 2 shows it and stores 1, and day 5 with 1 already stored stays
// quiet.
TEST_F(MenuFlowTest, RateHintShowsOnceFromTheSecondPlayDay) {
  struct Case {
    int gameOld, rateInfo;
    bool shown;
    int storedAfter;
  } cases[] = {{1, 0, false, 0}, {2, 0, true, 1}, {5, 0, true, 1}, {5, 1, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameOld * 10 + c.rateInfo);
    e.prefs().SetInt("GAME_OLD", c.gameOld);
    e.prefs().SetInt("RATE_INFO", c.rateInfo);
    // A fresh profile read, as at the start of a run.
    if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.GetDataFromPrefs();
    Open("MainScene");
    Step(0.1f);
    GameObject* hint = Get("Canvas/PlayerPanel")->GetComponent<PlayerPanel>()->rateInfo.get();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->activeSelf(), c.shown);
    EXPECT_EQ(e.prefs().GetInt("RATE_INFO", 0), c.storedAfter);
  }
  // Never again after it was shown.
  e.prefs().SetInt("GAME_OLD", 2);
  Open("MainScene");
  EXPECT_FALSE(Get("Canvas/PlayerPanel")->GetComponent<PlayerPanel>()->rateInfo->activeSelf());
}
// Showing the hint sets hide_fb_info in the profile, and the profile outlives the scene, so the
// second menu of the same run keeps the hint away.
TEST_F(MenuFlowTest, SignInHintShowsOnTheFirstMenuVisitOfARunOnly) {
  Open("MainScene");
  GameObject* hint = Get("Canvas/PlayerPanel")->GetComponent<PlayerPanel>()->fbInfo.get();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_TRUE(Player().hide_fb_info);
  Tap(hint);  // a tap puts it away
  EXPECT_FALSE(hint->activeSelf());
  Open("MainScene");
  EXPECT_FALSE(Get("Canvas/PlayerPanel")->GetComponent<PlayerPanel>()->fbInfo->activeSelf());
}

// The name keeps its placeholder until the panel fills it: 10 frames in, about 0.33 s, it still
// reads Angler; at 22 frames, about 0.73 s, it shows the stored name.
TEST_F(MenuFlowTest, PlayerCardShowsTheProfileAndHidesTheSocialButtons) {
  e.prefs().SetString("NAME", "Marta");
  e.prefs().SetInt("LEVEL", 7);
  e.prefs().SetInt("AWARDS", 3);
  e.prefs().SetInt("COINS", 1234);
  Open("MainScene");
  auto* panel = Get("Canvas/PlayerPanel")->GetComponent<PlayerPanel>();
  GameObject* login = CreateUiObject(e, "Login", &panel->transform());
  panel->FacebookLoginBtn = login;
  Step(0.3f);
  EXPECT_FALSE(login->activeSelf());
  EXPECT_EQ(panel->playerName_text->text, "Angler");  // filled half a second in
  Step(0.4f);
  EXPECT_EQ(panel->playerName_text->text, "Marta");
  EXPECT_EQ(panel->playerLevel_text->text, "7");
  EXPECT_EQ(panel->playerAwards_text->text, "3");
  EXPECT_EQ(TextAt("Canvas/PlayerPanel/Coins/Value"), "1234");
  // The name panel swaps with the shown name.
  GameObject* namePanel = CreateUiObject(e, "ChangeName", &panel->transform());
  namePanel->SetActive(false);
  auto* field = CreateUiObject(e, "Field", &panel->transform())->AddComponent<InputField>();
  panel->changeNamePanel = namePanel;
  panel->changeNameField = field;
  std::string sent;
  panel->changeNameRequest = [&](const std::string& n) { sent = n; };
  panel->OpenChangeName();
  EXPECT_TRUE(namePanel->activeSelf());
  EXPECT_EQ(field->text(), "Marta");
  EXPECT_FALSE(panel->playerName_text->gameObject()->activeSelf());
  field->SetText("Olek");
  panel->ChangeName();
  EXPECT_EQ(sent, "Olek");
  panel->CloseChangeName();
  EXPECT_FALSE(namePanel->activeSelf());
  EXPECT_TRUE(panel->playerName_text->gameObject()->activeSelf());
}

// Each button appears only when its screen is part of the game; every screen is now.
TEST_F(MenuFlowTest, EveryScreenOfTheGameHasItsButton) {
  Open("MainScene");
  for (const char* b : {"TutorialButton", "FreeFishingButton", "QuestsButton", "ShopButton", "FishMarketButton",
                        "LuckySpinButton", "LeaderboardButton"})
    EXPECT_NE(e.Find(std::string("Canvas/MenuButtons/") + b), nullptr) << b;
}

// Registering the menu scene by hand first makes Open's Has check succeed, so the full set is left
// out. The menu is then built without the scenes behind its buttons and has to leave those buttons
// off.
TEST_F(MenuFlowTest, AScreenThatIsNotPartOfTheGameHasNoButton) {
  // Only the menu itself: none of the screens it leads to are registered.
  e.scenes().Register(kMainSceneName, 1, BuildMainMenuScene);
  Open("MainScene");
  for (const char* b : {"TutorialButton", "QuestsButton", "ShopButton", "FishMarketButton", "LuckySpinButton"})
    EXPECT_EQ(e.Find(std::string("Canvas/MenuButtons/") + b), nullptr) << b;
  EXPECT_NE(e.Find("Canvas/MenuButtons/FreeFishingButton"), nullptr);
}

// Follows one tap frame by frame: the release frame raises the cover with the menu still active,
// and the frame after it loads the target, so the cover is up before the load begins.
TEST_F(MenuFlowTest, AScreenButtonShowsTheLoadingCoverBeforeTheSceneChanges) {
  RegisterScenes();
  bool built = false;
  // Registered after the full set under the same name, so this builder replaces the shipped
  // market; the flag shows that it ran.
  e.scenes().Register("Fishmarket", -1, [&](Engine& en) {
    built = true;
    en.CreateGameObject("Market");
  });
  Open("MainScene");
  GameObject* cover = Menu()->loadingMaskPanel.get();
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->activeSelf());
  EventSystem& events = e.System<EventSystem>();
  e.System<UiSystem>().UpdateLayout();
  Rect r = GetRect(Get("Canvas/MenuButtons/FishMarketButton"))->screenRect();
  Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
  events.PointerDown(0, at);
  e.Frame(kFrame);
  events.PointerUp(0, at);
  e.Frame(kFrame);
  // The frame of the tap shows the cover; the market replaces the menu after it.
  EXPECT_TRUE(cover->activeSelf());
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  e.Frame(kFrame);
  EXPECT_TRUE(built);
  EXPECT_EQ(e.activeSceneName(), "Fishmarket");
}

// Counts how often the panel template is instantiated: the tap makes the first, a second call with
// the window open makes none, and after the window is destroyed the next call makes number two.
TEST_F(MenuFlowTest, LuckySpinEntryKeepsOneWindowAtATime) {
  RegisterScenes();
  int made = 0;
  e.RegisterTemplate("LuckySpinPanel", [&](Engine& en) {
    ++made;
    GameObject* go = CreateUiObject(en, "LuckySpin", nullptr);
    return go;
  });
  Open("MainScene");
  ASSERT_NE(e.Find("Canvas/MenuButtons/LuckySpinButton"), nullptr);
  Tap("Canvas/MenuButtons/LuckySpinButton");
  Menu()->AddLuckuSpin();
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(Menu()->currLuckySpin);
  EXPECT_EQ(Menu()->currLuckySpin->transform.parent(), &Get("Canvas")->transform);
  // The window destroys itself when the prize is collected; the entry then opens a new one.
  Destroy(Menu()->currLuckySpin.get());
  // Gives the destruction a frame to take effect, so that currLuckySpin no longer counts as an
  // open window.
  e.Frame(kFrame);
  Menu()->AddLuckuSpin();
  EXPECT_EQ(made, 2);
}

// The flag is raised after Open's first frame. At 25 frames, about 0.83 s, the tutorial is still
// open; at 37, about 1.23 s, it is stored as done, the flag is cleared, and 500 coins bring 100 to
// 600.
TEST_F(MenuFlowTest, ReachedTutorialIsCompletedASecondIntoTheMenu) {
  e.prefs().SetInt("COINS", 100);
  Open("MainScene");
  Player().isTutorialReached = true;
  Step(0.8f);
  EXPECT_EQ(Player().Tutorial, 0);
  Step(0.4f);
  EXPECT_EQ(Player().Tutorial, 1);
  EXPECT_FALSE(Player().isTutorialReached);
  EXPECT_EQ(e.prefs().GetInt("TUTORIAL", 0), 1);
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 600);
}

// The leaderboard button goes by whether leaderboardScene names a registered scene: if so it loads
// that scene and the service count stays 0, otherwise the platform service is shown and the menu
// stays.
TEST_F(MenuFlowTest, ExitQuitsAndLeaderboardOpensTheRankingsOrTheServiceScreen) {
  Open("MainScene");
  auto* services = dynamic_cast<LocalGameServices*>(&GameManager::Instance()->gameServices());
  ASSERT_NE(services, nullptr);
  // The game's own rankings screen, behind the loading cover.
  Tap("Canvas/MenuButtons/LeaderboardButton");
  // Tap runs two frames, which bring up the cover; the scene changes in this third one.
  e.Frame(kFrame);
  EXPECT_EQ(e.activeSceneName(), "LeaderboardScene");
  EXPECT_EQ(services->leaderboardShownCount(), 0);
  // A game without that screen opens the platform's leaderboards.
  Open("MainScene");
  Menu()->leaderboardScene = "NoSuchScene";
  Tap("Canvas/MenuButtons/LeaderboardButton");
  EXPECT_EQ(services->leaderboardShownCount(), 1);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  EXPECT_FALSE(e.quitRequested());
  Tap("Canvas/ExitButton");
  EXPECT_TRUE(e.quitRequested());
}

TEST_F(MenuFlowTest, PortraitScreensGetTheirOwnArrangement) {
  Camera::SetScreenSize(390, 844);
  Open("MainScene");
  Step(0.1f);
  Canvas* canvas = Get("Canvas")->GetComponent<Canvas>();
  // Canvas units, not pixels: 720 units span 390 pixels, a scale of about 0.54.
  EXPECT_NEAR(canvas->size().x, 720, 0.5f);
  // Everything a player taps lies on the screen and the card spans the width.
  for (const char* path : {"Canvas/PlayerPanel", "Canvas/LanguageButton", "Canvas/ExitButton",
                           "Canvas/MenuButtons/FreeFishingButton", "Canvas/MenuButtons/LeaderboardButton"}) {
    Rect r = GetRect(Get(path))->screenRect();
    EXPECT_GE(r.x, -0.5f) << path;
    EXPECT_LE(r.x + r.width, 390.5f) << path;
    EXPECT_GE(r.y, -0.5f) << path;
    EXPECT_LE(r.y + r.height, 844.5f) << path;
  }
  Rect card = GetRect(Get("Canvas/PlayerPanel"))->screenRect();
  EXPECT_GT(card.width, 390 * 0.8f);
  Tap("Canvas/MenuButtons/FreeFishingButton");
  Rect entry = GetRect(Get("Canvas/FreeFishingWindow/View/Content/Location_1"))->screenRect();
  Rect first = GetRect(Get("Canvas/FreeFishingWindow/View/Content/Location_0"))->screenRect();
  EXPECT_NEAR(entry.y, first.y, 0.5f);        // two entries side by side
  EXPECT_GT(entry.x, first.x + first.width);  // ... in two columns
  Rect third = GetRect(Get("Canvas/FreeFishingWindow/View/Content/Location_2"))->screenRect();
  // y grows upwards, so a lower row has the smaller value.
  EXPECT_LT(third.y, first.y);  // the next row below
}

}  // namespace
