// The start scene: the first screen of a run. It creates the run-long components (game
// manager with its music and weather, language tables, notices) and shows the game's title
// over the lake for two seconds before the main menu.
#pragma once

class Engine;

inline constexpr const char* kStartSceneName = "StartScene";
inline constexpr const char* kGameTitle = "Lakeside Angler";
void BuildStartScene(Engine& engine);

// The run-long components, created once per run; later calls find them alive.
void CreateRunLongComponents(Engine& engine);
// What every menu screen needs first: the interface systems, the run-long components and
// the painted pictures.
void PrepareMenuScene(Engine& engine);
