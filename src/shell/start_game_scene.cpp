/*
 * Schedules a single scene load, delaySeconds after Start.
 */
#include "shell/start_game_scene.h"

#include "platform/engine.h"

void StartGameScene::Start() {
  Invoke("loadMainScene", delaySeconds, [this] { loadMainScene(); });
}

void StartGameScene::loadMainScene() { engine().LoadScene(1); }
