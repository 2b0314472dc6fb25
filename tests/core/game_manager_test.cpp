// The run-long GameManager: one instance per run, start-up, shared helpers, the sound rule.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "core/content_files.h"
#include "core/game_manager.h"
#include "core/text_lookup.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {

// Runs the run-long manager inside a simulated engine and checks start-up, what survives scene
// changes, and how settings reach the device and the audio listener. The fixture points the
// content loader at the real catalog, captures log lines, fixes the clock and registers two
// scenes, of which only "First" creates a manager. Content is read while the scene loads, but the
// profile and sign-in wait for the first frame, so Start does both steps. Tests that must step in
// between load the scene and call Frame themselves.
struct GameFixture {
  Engine engine;
  std::vector<std::string> log;
  LocalDateTime now;

  GameFixture() {
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    // The sink captures this fixture, so the destructor has to clear it; otherwise a later log
    // line would be pushed into a destroyed vector.
    Debug::SetSink([this](const std::string& line) { log.push_back(line); });
    now.year = 2025;
    now.month = 5;
    now.day = 20;
    now.hour = 9;
    // The lambda reads the member on each call, so a test could move the date by changing now; the
    // fixed day keeps results independent of the machine's clock.
    engine.device().SetClock([this] { return now; });
    engine.scenes().Register("First", 0, [](Engine& e) { CreateGameManager(e); });
    engine.scenes().Register("Other", 1, [](Engine& e) { e.CreateGameObject("Scenery"); });
  }
  ~GameFixture() {
    Debug::SetSink(nullptr);
  }
  GameManager* Start() {
    engine.LoadSceneNow("First");
    engine.Frame(1.0f / 30);
    return GameManager::Instance();
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST(GameManager, FirstFrameLoadsTheProfileAndSignsIn) {
  GameFixture g;
  // Stored values must be in place before Start, because its frame is what reads the profile.
  g.engine.prefs().SetInt("COINS", 321);
  GameManager* gm = g.Start();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->contentLoaded());
  EXPECT_GE(gm->game_fish.size(), 20u);
  EXPECT_EQ(gm->PlayerData_.Coins, 321);
  EXPECT_EQ(gm->PlayerData_.GameOld, 1);
  EXPECT_TRUE(g.engine.device().screenNeverSleeps());
  EXPECT_EQ(g.engine.System<QualitySettings>().targetFrameRate, 30);
  EXPECT_EQ(g.engine.System<QualitySettings>().vSyncCount, 0);
  EXPECT_TRUE(g.Logged("Avake gamemanager First"));
  EXPECT_TRUE(g.Logged("start gamemanager"));
  EXPECT_TRUE(g.Logged("Authenticated, checking achievements"));
  EXPECT_TRUE(gm->gameServices().IsAuthenticated());
}

TEST(GameManager, FailedSignInOnlyLogs) {
  GameFixture g;
  // No frame is run yet, which leaves room to swap the services before sign-in is tried.
  g.engine.LoadSceneNow("First");
  auto services = std::make_unique<LocalGameServices>();
  services->SetSignInAvailable(false);
  // Ownership moves to the manager below, so this plain pointer is the test's only way to ask the
  // services for the score.
  LocalGameServices* raw = services.get();
  GameManager::Instance()->SetGameServices(std::move(services));
  g.engine.Frame(1.0f / 30);
  EXPECT_TRUE(g.Logged("Failed to authenticate"));
  // Scores still go out.
  EXPECT_TRUE(GameManager::Instance()->PlayerData_.AddTotalFish(1.5f));
  // A total of 1.5 goes out as score 1: the fraction is cut off, not rounded to 2.
  EXPECT_EQ(raw->LastScore(GameManager::Instance()->PlayerData_.leaderboardTotalFishId), 1);
}

TEST(GameManager, ASecondInstanceGivesWay) {
  GameFixture g;
  GameManager* first = g.Start();
  ASSERT_NE(first, nullptr);
  // Neither value is stored here, so both survive only if the same object lives on and does not
  // reload.
  first->PlayerData_.Level = 9;  // run-time state the first one holds
  first->game_fish[0].Reccord = 4.2f;
  g.engine.LoadScene("Other");
  g.engine.Frame(1.0f / 30);
  EXPECT_EQ(GameManager::Instance(), first);
  g.engine.LoadScene("First");  // brings another GameManager
  g.engine.Frame(1.0f / 30);
  g.engine.Frame(1.0f / 30);
  EXPECT_EQ(GameManager::Instance(), first);
  // The pointer check alone would pass with a duplicate still alive beside the first, so live
  // managers are counted too.
  EXPECT_EQ(g.engine.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(first->PlayerData_.Level, 9);
  EXPECT_FLOAT_EQ(first->game_fish[0].Reccord, 4.2f);
}

TEST(GameManager, ConvertWeightInBothUnits) {
  GameFixture g;
  GameManager* gm = g.Start();
  // 1.5 kg is about 3.307 lb and shows as 3.31. The float nearest 12.345 lies just above it, hence
  // 12.35. Unit 7 is unknown and falls back to kilograms.
  struct Case {
    float kg;
    int unit;
    const char* text;
  } cases[] = {{1.5f, 0, "1.50 <i>kg</i>"}, {1.5f, 1, "3.31 <i>lb</i>"}, {0, 0, "0.00 <i>kg</i>"},
               {0, 1, "0.00 <i>lb</i>"},     {12.345f, 0, "12.35 <i>kg</i>"}, {2, 1, "4.41 <i>lb</i>"},
               {2.5f, 7, "2.50 <i>kg</i>"}};
  for (const auto& c : cases) {
    gm->PlayerData_.weight_unit = c.unit;
    EXPECT_EQ(gm->ConvertWeight(c.kg), c.text) << c.kg << " unit " << c.unit;
  }
}

TEST(GameManager, TournamentTargetNames) {
  GameFixture g;
  GameManager* gm = g.Start();
  TextLookup::Reset();
  struct Case {
    int id;
    const char* text;
  } cases[] = {{0, "MOST_AMOUNT_FISH"}, {1, "MOST_AMOUNT_FISH_WEIGHT"}, {2, "BEST_FISH"}, {3, ""}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(gm->GetTournamentTargetTextByID(c.id), c.text) << c.id;
  // This lookup answers "?" for other keys, so an empty text for id 3 proves that an unknown id is
  // not looked up and shown.
  TextLookup::Install([](const std::string& k) { return k == "BEST_FISH" ? "Best fish" : "?"; });
  EXPECT_EQ(gm->GetTournamentTargetTextByID(2), "Best fish");
  EXPECT_EQ(gm->GetTournamentTargetTextByID(3), "");
  // The lookup is shared by the whole process and would otherwise leak into later tests.
  TextLookup::Reset();
}

TEST(GameManager, VibratesOnlyWhenAllowed) {
  // Of these settings only 0 silences the vibration; the odd value 2 counts as on.
  struct Case {
    int setting;
    int vibrations;
  } cases[] = {{1, 1}, {0, 0}, {2, 1}};
  for (const auto& c : cases) {
    GameFixture g;
    g.engine.prefs().SetInt("VIBRATION", c.setting);
    GameManager* gm = g.Start();
    gm->Vibrate();
    EXPECT_EQ(g.engine.device().vibrationCount(), c.vibrations) << c.setting;
  }
}

TEST(GameManager, SoundSettingDrivesTheAudioPause) {
  // Sound 1 lifts the pause and 0 sets it, whatever it was before; 2 leaves it as it was.
  struct Case {
    int sound;
    bool pausedBefore;
    bool pausedAfter;
  } cases[] = {{1, true, false}, {1, false, false}, {0, false, true}, {0, true, true}, {2, true, true}, {2, false, false}};
  for (const auto& c : cases) {
    GameFixture g;
    GameManager* gm = g.Start();
    // Set after Start, whose frame loads the profile and could overwrite both values.
    AudioListener::SetPause(c.pausedBefore);
    gm->PlayerData_.sound_switch = c.sound;
    g.engine.Frame(1.0f / 30);
    g.engine.Frame(1.0f / 30);
    EXPECT_EQ(AudioListener::pause(), c.pausedAfter) << "sound " << c.sound << " paused before " << c.pausedBefore;
  }
}

TEST(GameManager, NewDayOffersTheWheelOnTheCanvas) {
  GameFixture g;
  int made = 0;
  g.engine.RegisterTemplate("WheelFortunePanel", [&](Engine& e) {
    ++made;
    return e.CreateGameObject("Wheel");
  });
  g.engine.scenes().Register("WithCanvas", 2, [](Engine& e) {
    e.CreateGameObject("Canvas");
    CreateGameManager(e);
  });
  g.engine.LoadSceneNow("WithCanvas");
  g.engine.Frame(1.0f / 30);
  EXPECT_EQ(made, 1);
  // The template makes the wheel without a parent, so finding it by this path proves that it was
  // attached to the canvas.
  GameObject* wheel = g.engine.Find("Canvas/Wheel");
  ASSERT_NE(wheel, nullptr);
  // The same day again: no second wheel.
  GameManager::Instance()->PlayerData_.GetDataFromPrefs();
  EXPECT_EQ(made, 1);
}

TEST(GameManager, MissingContentIsReportedNotFatal) {
  GameFixture g;
  // Must follow the fixture's constructor, which sets the real folder, and precede the scene load,
  // which reads the content.
  ContentFiles::SetFolder("/nonexistent/content");
  g.engine.LoadSceneNow("First");
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_FALSE(gm->contentLoaded());
  EXPECT_FALSE(gm->contentFaults().empty());
  g.engine.Frame(1.0f / 30);  // the profile still loads
  EXPECT_EQ(gm->PlayerData_.Name, "Angler");
  ContentFiles::SetFolder(FISHING_CONTENT_DIR);
}

}  // namespace
