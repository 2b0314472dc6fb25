// A real location built from its description in the headless engine, for the world tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/level_manager.h"
#include "fishing/sound_player.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/render.h"
#include "scenes/location_description.h"
#include "scenes/location_scene.h"

namespace world_test {

// Loads the location descriptions from disk, builds the one whose scene name matches into a fresh
// headless engine, and steps that engine in fixed thirtieths of a second. Seed, log switch and
// screen size are static settings outside the engine, so the constructor sets them before the
// scene is built.
constexpr float kFrame = 1.0f / 30.0f;

inline std::vector<LocationDescription> AllDescriptions() {
  std::vector<std::string> faults;
  auto all = LocationDescriptions::LoadFolder(std::string(FISHING_CONTENT_DIR) + "/locations", faults);
  for (auto& f : faults) ADD_FAILURE() << f;
  return all;
}

struct World {
  std::unique_ptr<Engine> engine;
  LocationObjects o;

  explicit World(const std::string& scene = "WillowPond", uint64_t seed = 3, int screenW = 1280, int screenH = 720) {
    Random::InitState(seed);
    Debug::SetEnabled(false);
    Camera::SetScreenSize(screenW, screenH);
    engine = std::make_unique<Engine>();
    for (const LocationDescription& d : AllDescriptions())
      if (d.SceneName == scene) LocationScene::Build(*engine, d);
    o = LocationObjects::Find(*engine);
  }
  ~World() {
    // Shared flags outlive a test's engine.
    FishingScript::isZaczep = false;
    FishManager::isCatch = FishManager::isTake = false;
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  // Rounds to the nearest whole frame: 0.8 s gives about 24, plus 0.5, cut to 24. Without the
  // half, a quotient just under 24 would lose a frame.
  void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }
};

}  // namespace world_test
