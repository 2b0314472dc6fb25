// A fishing location built for tests: a fixed seed, a chosen screen size, frames stepped at
// 30 per second, touches, and a cast at the water in front of the angler.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "scenes/location_description.h"
#include "scenes/location_scene.h"

namespace LocationTest {

inline constexpr float kFrame = 1.0f / 30.0f;

// The twelve places as shipped; a fault in the data fails the test that asked.
inline std::vector<LocationDescription> Shipped() {
  std::vector<std::string> faults;
  auto all = LocationDescriptions::LoadFolder(std::string(FISHING_CONTENT_DIR) + "/locations", faults);
  EXPECT_TRUE(faults.empty());
  return all;
}

struct Location {
  std::unique_ptr<Engine> engine;
  LocationObjects o;
  int w, h;
  // prepare runs on the new engine before the location is built (stored settings).
  Location(int width = 1280, int height = 720, const std::string& scene = "WillowPond",
           const std::function<void(Engine&)>& prepare = {})
      : w(width), h(height) {
    Random::InitState(5);
    Debug::SetEnabled(false);
    Camera::SetScreenSize(width, height);
    engine = std::make_unique<Engine>();
    if (prepare) prepare(*engine);
    for (const auto& d : Shipped())
      if (d.SceneName == scene) LocationScene::Build(*engine, d);
    o = LocationObjects::Find(*engine);
  }
  ~Location() {
    FishingScript::isZaczep = false;
    FishManager::isCatch = FishManager::isTake = false;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  GameObject* Ui(const std::string& path) {
    Transform* t = o.canvas ? o.canvas->transform.Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  bool Shown(const std::string& path) {
    GameObject* go = Ui(path);
    return go && go->activeInHierarchy();
  }
  void Tap(Vec2 p, int holdFrames = 2) {
    auto& ev = engine->System<EventSystem>();
    ev.PointerDown(0, p);
    Frames(holdFrames);
    ev.PointerUp(0, p);
    Frames(1);
  }
  // Aims at the water in front of the angler; true once the cast button shows.
  bool Aim() {
    auto& ev = engine->System<EventSystem>();
    // The farthest water in reach of the rod, straight ahead.
    Vec2 aim(w * 0.5f, h * 0.5f);
    for (float fy = 0.3f; fy < 0.8f; fy += 0.01f) {
      RaycastHit hit;
      Ray ray = Camera::main()->ScreenPointToRay({w * 0.5f, h * fy});
      if (engine->System<PhysicsWorld>().Raycast(ray, hit, o.fishing->throwMaxRange) && hit.gameObject()->CompareTag("Water"))
        aim = {w * 0.5f, h * fy};
    }
    ev.PointerDown(0, aim);
    Frames(3);
    ev.PointerUp(0, aim);
    Frames(1);
    GameObject* button = Ui("ThrowButton");
    if (!button || !button->activeInHierarchy()) {
      ADD_FAILURE() << "no cast button after aiming at " << aim.x << "," << aim.y;
      return false;
    }
    return true;
  }
  // Aims and presses the cast button where it appears; true once the float has landed.
  bool Cast() {
    if (!Aim()) return false;
    Tap(GetRect(Ui("ThrowButton"))->screenPosition());
    for (int i = 0; i < 200 && !o.fishing->isFishingMode; ++i) Frames(1);
    if (!o.fishing->isFishingMode) ADD_FAILURE() << "cast never landed; fly " << o.fishing->isTrowFly << " mode " << static_cast<int>(o.fishing->Mode);
    return o.fishing->isFishingMode;
  }
};

// Whether a picture has visible pixels at all.
inline bool HasOpaquePixels(const SpritePtr& s) {
  if (!s || !s->texture) return false;
  const auto& px = s->texture->rgba;
  for (size_t i = 3; i < px.size(); i += 4)
    if (px[i] > 128) return true;
  return false;
}

}  // namespace LocationTest
