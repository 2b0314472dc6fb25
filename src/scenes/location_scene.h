// Fishing locations: one builder makes any location from its description (ground and water,
// the angler with the rod, line, float and lure, cameras, fish tables and zones, weather,
// water effects, decorative fish, boat places and the fishing controls).
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "scenes/location_description.h"

class FishingScript;
class FishManager;
class LevelManager;
class SoundPlayer;

// What the builder made, found again in the built scene by name.
struct LocationObjects {
  GameObject* angler = nullptr;        // "Player"
  GameObject* mainCamera = nullptr;    // "MainCamera"
  GameObject* floatCamera = nullptr;   // "FloatCamera"
  GameObject* lureCamera = nullptr;    // "LureCamera"
  GameObject* floatPoint = nullptr;    // "FloatPointRope"
  GameObject* lureHolder = nullptr;    // "LurePointContainer"
  GameObject* water = nullptr;         // "Water"
  GameObject* terrain = nullptr;       // "Terrain"
  GameObject* canvas = nullptr;        // "FishingUI"
  FishingScript* fishing = nullptr;
  FishManager* fishManager = nullptr;
  LevelManager* levelManager = nullptr;
  SoundPlayer* sound = nullptr;
  static LocationObjects Find(Engine& engine);
};

namespace LocationScene {
// Layers: the tackle passes through the underwater wall that keeps the angler on land.
constexpr int kWaterWallLayer = 4;
constexpr int kTackleLayer = 8;

// Builds the location into the engine (inside a scene load, or directly in tests).
void Build(Engine& engine, const LocationDescription& d);
// Mirrors the location's control canvases to the player's left-handed setting (built
// canvases included; a canvas already standing that way is left alone).
void ApplyHandedLayout(Engine& engine);
// Registers one scene per description of the folder under its SceneName; returns the faults.
std::vector<std::string> RegisterAll(Engine& engine, const std::string& folder = LocationDescriptions::DefaultFolder());
// The faults of every location description under a content folder, the tutorial's
// included, each "file: entry: problem"; what --check-content reports.
std::vector<std::string> CheckDescriptions(const std::string& contentFolder);
// The template names of the water effects and cursors the angler creates.
inline constexpr const char* kWaterRing = "WaterWaveFx";
inline constexpr const char* kFishSplash = "WaterFishFx";
inline constexpr const char* kThrowCursor = "ThrowCurrsor";
inline constexpr const char* kRollCursor = "RollCurrsor";
// "fish_<species id>": the hooked fish model of a species, as the catalog names it.
std::string FishTemplateName(int speciesId);
// Registers the effect, cursor and fish templates (Build does it too).
void RegisterTemplates(Engine& engine);
}  // namespace LocationScene
