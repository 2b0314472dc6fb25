#include "scenes/start_scene.h"

#include "core/game_manager.h"
#include "platform/engine.h"

void BuildStartScene(Engine& engine) {
  GameObject* root = engine.CreateGameObject("StartScreen");
  (void)root;
  // The run-long holder of catalogs and profile; a reload of this scene brings a second
  // one, which gives way to the first.
  CreateGameManager(engine);
}
