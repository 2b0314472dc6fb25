/*
 * Fills the engine's scene registry by pairing scene names and numbers with the functions that
 * build them. The lucky spin templates, the locations and the tutorial are handed the whole engine
 * and do their own registering. The last two report faults as text, which is logged so that
 * startup carries on.
 */
#include "scenes/game_scenes.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "scenes/art_gallery_scene.h"
#include "scenes/fish_market_scene.h"
#include "scenes/leaderboard_scene.h"
#include "scenes/location_scene.h"
#include "scenes/lucky_spin_panel.h"
#include "scenes/main_menu_scene.h"
#include "scenes/quest_map_scene.h"
#include "scenes/shop_scene.h"
#include "scenes/start_scene.h"
#include "scenes/tutorial_scene.h"

void RegisterGameScenes(Engine& engine) {
  SceneRegistry& s = engine.scenes();
  s.Register(kStartSceneName, 0, BuildStartScene);
  s.Register(kMainSceneName, 1, BuildMainMenuScene);
  s.Register(kFishMarketSceneName, -1, BuildFishMarketScene);
  s.Register(kQuestSceneName, -1, BuildQuestMapScene);
  s.Register(kShopSceneName, 2, BuildShopScene);
  s.Register(kLeaderboardSceneName, -1, BuildLeaderboardScene);
  RegisterLuckySpinTemplates(engine);
  // Developer scene, outside the build list.
  s.Register(kArtGallerySceneName, -1, BuildArtGalleryScene);
  for (const std::string& fault : LocationScene::RegisterAll(engine)) Debug::LogError("location: " + fault);
  // An empty string means the tutorial registered without a fault.
  if (std::string fault = TutorialScene::Register(engine); !fault.empty()) Debug::LogError("tutorial: " + fault);
}
