// "MainScene", the main menu: the lake turning slowly behind the player card, the window
// buttons, the language button, the free-fishing window with one entry per location, the
// ban panel and the loading cover. Controls whose screens are not part of the game yet
// are left out.
#pragma once

#include <string>

#include "platform/object.h"
#include "scenes/free_fishing_entry.h"
#include "scenes/menu_coins_text.h"

class Engine;

inline constexpr const char* kMainSceneName = "MainScene";
void BuildMainMenuScene(Engine& engine);

// Builds the free-fishing window (hidden) under parent; returns its root.
GameObject* BuildFreeFishingWindow(Engine& engine, Transform* parent);
