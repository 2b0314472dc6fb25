#include "scenes/game_scenes.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/location_scene.h"
#include "scenes/start_scene.h"

void RegisterGameScenes(Engine& engine) {
  SceneRegistry& s = engine.scenes();
  s.Register(kStartSceneName, 0, BuildStartScene);
  for (const std::string& fault : LocationScene::RegisterAll(engine)) Debug::LogError("location: " + fault);
}
