// A headless run of the game's own scenes with the shipped content, a memory store and a
// fixed clock, driven frame by frame and by taps on widgets, as a player would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "scenes/game_scenes.h"
#include "scenes/main_menu_scene.h"
#include "shell/main_scene.h"

struct MenuFixture : ::testing::Test {
  Engine e;
  static constexpr float kFrame = 1.0f / 30.0f;

  void SetUp() override {
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(1280, 720);
    Random::InitState(3);
    e.device().SetSystemLanguage(SystemLanguage::English);
    // Day 1 of the month: the stored last play day by default, so no new play day is counted.
    e.device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
  }
  void TearDown() override {
    Camera::SetScreenSize(1280, 720);
    Debug::SetEnabled(true);
  }

  void RegisterScenes() { RegisterGameScenes(e); }
  // Registers the game's scenes and opens one.
  void Open(const std::string& scene) {
    if (!e.scenes().Has(scene)) RegisterScenes();
    ASSERT_TRUE(e.LoadSceneNow(scene));
    Step(kFrame);
  }
  void Step(float seconds) {
    int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) e.Frame(kFrame);
  }
  PlayerData& Player() { return GameManager::Instance()->PlayerData_; }
  MainScene* Menu() { return MainScene::Instance(); }
  GameObject* Get(const std::string& path) {
    GameObject* go = e.Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  // A finger down and up on the middle of a widget, one frame apart.
  void Tap(GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->activeInHierarchy()) << widget->name;
    e.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(widget)->screenRect();
    Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    EventSystem& events = e.System<EventSystem>();
    events.PointerDown(0, at);
    e.Frame(kFrame);
    events.PointerUp(0, at);
    e.Frame(kFrame);
  }
  void Tap(const std::string& path) { Tap(Get(path)); }
  std::string TextAt(const std::string& path) {
    GameObject* go = Get(path);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text : std::string("<no text>");
  }
};
