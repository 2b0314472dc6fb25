// The tutorial location: a fishing location built from its own description (a calm pond with
// small fish) plus the tutorial controller, the pointing hand, the marker to walk to, the two
// cast points, one information panel per chapter and a loading cover.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/math.h"
#include "scenes/location_description.h"

inline constexpr const char* kTutorialSceneName = "Tutorial";

// Where the tutorial's places lie (x, z on the ground; the casts on the water).
struct TutorialPlaces {
  Vec2 marker{50, 15};  // where the angler is to stand after the walk
  Vec2 throwPointFloat{50, 24};
  Vec2 throwPointSpinn{50, 25};
};

namespace TutorialScene {
// Its description in a content folder, and that file in the content folder in use.
inline constexpr const char* kFile = "locations/tutorial/tutorial_pond.json";
std::string DefaultFile();
// Reads the location and its "tutorial" places; false with the fault in error.
bool Load(const std::string& file, LocationDescription& d, TutorialPlaces& places, std::string& error);
// Builds the whole scene into the engine (inside a scene load, or directly in tests).
void Build(Engine& engine, const LocationDescription& d, const TutorialPlaces& places);
// Registers the scene under its name; returns the fault, empty when it was registered.
std::string Register(Engine& engine, const std::string& file = DefaultFile());
}  // namespace TutorialScene
