#include "scenes/game_scenes.h"

#include "platform/engine.h"
#include "scenes/start_scene.h"

void RegisterGameScenes(Engine& engine) {
  SceneRegistry& s = engine.scenes();
  s.Register(kStartSceneName, 0, BuildStartScene);
}
