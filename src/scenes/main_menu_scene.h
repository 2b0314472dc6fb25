// "MainScene", the main menu: the lake turning slowly behind the player card, the window
// buttons, the language button, the free-fishing window with one entry per location, the
// ban panel and the loading cover. Controls whose screens are not part of the game yet
// are left out.
#pragma once

#include <string>

#include "platform/object.h"

class Engine;
class LocationHandle;
class Button;
class Text;

inline constexpr const char* kMainSceneName = "MainScene";
void BuildMainMenuScene(Engine& engine);

// Builds the free-fishing window (hidden) under parent; returns its root.
GameObject* BuildFreeFishingWindow(Engine& engine, Transform* parent);

// The coin balance in a text, kept current every frame.
class MenuCoinsText : public Behaviour {
 public:
  void LateUpdate() override;
};

// What a free-fishing entry is made of, for the menu's own wiring and for tests.
class FreeFishingEntry : public Behaviour {
 public:
  std::string sceneName;  // the location's scene
  bool available = false; // the scene is part of the game
  Ref<Button> playButton;
  Ref<Button> buyButton;
};
