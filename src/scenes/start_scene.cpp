#include "scenes/start_scene.h"

#include "platform/engine.h"

void BuildStartScene(Engine& engine) {
  GameObject* root = engine.CreateGameObject("StartScreen");
  (void)root;
}
