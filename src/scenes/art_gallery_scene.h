// "ArtGallery": a developer scene outside the game's scene graph that shows every fish and
// item model with its icon and a label, under each weather in turn.
#pragma once

#include <string>

#include "platform/engine.h"

class Engine;

inline constexpr const char* kArtGallerySceneName = "ArtGallery";
void BuildArtGalleryScene(Engine& engine);

class Text;

// The label of an exhibit: a text on the gallery's canvas that stands under its object.
class ArtGalleryLabel : public Behaviour {
 public:
  std::string text;
  Ref<Text> widget;
  void LateUpdate() override;

 private:
  bool laidOut_ = false;
};

// Cycles the weather: each type shows for secondsPerWeather, starting with clear sky.
class ArtGalleryDirector : public Behaviour {
 public:
  float secondsPerWeather = 6.0f;
  int weather = 0;
  bool cycle = true;
  void Start() override;
  void Update() override;
  void ShowWeather(int type);

 private:
  float elapsed_ = 0;
};
