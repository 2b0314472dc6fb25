// The game's own scenes with the shipped content, run headless on a store file that
// survives a restart, a clock the test sets, and taps and drags as a finger makes them.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/extra_spin_source.h"
#include "rewards/karuzela.h"
#include "rewards/lucky_spin_day.h"
#include "rewards/lucky_spin_window.h"
#include "rewards/spin_gifts.h"
#include "scenes/game_scenes.h"

// Boots the game for the spin tests and drives it frame by frame. The constructor sets up a save
// folder, screen size, random seed and clock and then calls Boot, which can be called again to
// restart on the same save. After that a test opens a scene, steps or taps, and reads the strip
// from its fields or from screen positions. Screen size, random state and ExtraSpinSource are
// shared by the whole process, so keep one world alive at a time. Widget and window pointers are
// stale after Boot, because the old engine is destroyed.
struct SpinWorld {
  static constexpr float kFrame = 1.0f / 30.0f;
  std::unique_ptr<Engine> e;
  LocalDateTime now;
  std::filesystem::path dir;

  explicit SpinWorld(uint64_t seed = 7, int width = 1280, int height = 720) {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("fishing-spin-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(width, height);
    Random::InitState(seed);
    ExtraSpinSource::Reset();
    SetNow(2025, 3, 10, 12, 0, 0);
    Boot();
  }
  ~SpinWorld() {
    // The engine goes first so that its store is closed before the folder is removed.
    e.reset();
    ExtraSpinSource::Reset();
    Camera::SetScreenSize(1280, 720);
    Debug::SetEnabled(true);
    std::filesystem::remove_all(dir);
  }
  // A new run of the game on the same saved game.
  void Boot() {
    // Assigning the new engine directly would build it while the old one was still alive with the
    // same save file open.
    e.reset();
    e = std::make_unique<Engine>();
    e->SetPrefs(SqlitePrefStore::Open((dir / "prefs.sqlite").string()));
    e->device().SetSystemLanguage(SystemLanguage::English);
    // The clock reads now on each call, so SetNow takes effect in a running game without another
    // Boot.
    e->device().SetClock([this] { return now; });
    RegisterGameScenes(*e);
  }
  void SetNow(int y, int mo, int d, int h, int mi, int s) {
    now = LocalDateTime::FromUnix(LocalDateTime::ToUnix(y, mo, d, h, mi, s));
  }
  // The main menu without the day's offer (today is already counted as a play day).
  void OpenMenuQuietly() {
    // Just the day of the month is stored, so call SetNow for the wanted day before this.
    store().SetInt("LAST_DAY_GAME", now.day);
    Open("MainScene");
  }
  void Open(const std::string& scene) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(e->LoadSceneNow(scene));
    Step(kFrame);
  }
  void Step(float seconds) {
    // Adding a half rounds to the nearest frame, so a float quotient just under 30 still gives 30
    // frames for one second. Less than half a frame runs none.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) e->Frame(kFrame);
  }
  PrefStore& store() { return e->prefs(); }
  PlayerData& Player() { return GameManager::Instance()->PlayerData_; }
  LuckySpinDay Day() { return LuckySpinDay(store()); }

  std::vector<LuckySpinWindow*> Windows() { return e->FindObjectsOfType<LuckySpinWindow>(); }
  LuckySpinWindow* Window() {
    auto all = Windows();
    return all.empty() ? nullptr : all.back();
  }
  // A null window or an unknown path gives null, which Tap reports as a test failure.
  GameObject* Find(LuckySpinWindow* w, const std::string& path) {
    Transform* t = w ? w->gameObject()->transform.Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  Vec2 Centre(GameObject* widget) {
    // Layout is brought up to date first, since widgets may have moved or changed since the last
    // frame.
    e->System<UiSystem>().UpdateLayout();
    Rect r = GetRect(widget)->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  void Tap(GameObject* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->activeInHierarchy()) << widget->name;
    const Vec2 at = Centre(widget);
    EventSystem& ev = e->System<EventSystem>();
    // Press and release each get a frame of their own, at one point measured beforehand, so a
    // widget that moves in between does not drag the finger along.
    ev.PointerDown(0, at);
    e->Frame(kFrame);
    ev.PointerUp(0, at);
    e->Frame(kFrame);
  }
  void TapSpinButton(LuckySpinWindow* w) { Tap(Find(w, "Window/SpinButton")); }
  void OpenFromMenu() { Tap(e->Find("Canvas/MenuButtons/LuckySpinButton")); }
  // Runs frames until the strip has settled; false when it did not within the time.
  bool RunSpin(LuckySpinWindow* w, float maxSeconds = 20) {
    // Twenty seconds is about 600 frames. The mode is checked before each frame, so a settled
    // strip returns at once, and again after the loop to count the last frame.
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      if (w->karuzela->buttonMode == ButtonMode::Collect) return true;
      e->Frame(kFrame);
    }
    return w->karuzela->buttonMode == ButtonMode::Collect;
  }
  // The slot whose picture sits nearest the marker on screen, found from the widgets alone.
  int SlotUnderMarker(LuckySpinWindow* w) {
    e->System<UiSystem>().UpdateLayout();
    const Vec2 marker = GetRect(w->karuzela->center->gameObject())->screenPosition();
    int best = -1;
    float bestDistance = 1e9f;
    for (size_t i = 0; i < w->karuzela->img.size(); ++i) {
      const float d = std::fabs(w->karuzela->img[i]->rectTransform()->screenPosition().x - marker.x);
      // The strict comparison keeps the lower index on a tie; with no slots the result stays -1.
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(i);
      }
    }
    return best;
  }
  float MarkerOffset(LuckySpinWindow* w, int slot) {
    e->System<UiSystem>().UpdateLayout();
    const Vec2 marker = GetRect(w->karuzela->center->gameObject())->screenPosition();
    // Positive when the slot has the larger x. The slot must be a real index: -1 from
    // SlotUnderMarker would turn into a huge size_t.
    return w->karuzela->img[static_cast<size_t>(slot)]->rectTransform()->screenPosition().x - marker.x;
  }
  SpinGifts* Gift(LuckySpinWindow* w, int slot) {
    return w->karuzela->img[static_cast<size_t>(slot)]->gameObject()->GetComponent<SpinGifts>();
  }
};
